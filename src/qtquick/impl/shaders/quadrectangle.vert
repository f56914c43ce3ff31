#version 440

// One quad per rectangle; everything that shapes it comes with the vertices,
// so that the renderer merges the quads of many rectangles into one draw.

layout(location = 0) in vec4 vertexCoord;
// Item units from the rectangle's centre (xy) and its half extents (zw).
layout(location = 1) in vec4 shapeIn;
// Corner radii: bottomRight, topRight, bottomLeft, topLeft.
layout(location = 2) in vec4 radiusIn;
// Outline width, border width, half a device pixel, the innermost ramp's
// inner half.
layout(location = 3) in vec4 linesIn;
// Premultiplied: the fill, the border over the fill, the outline.
layout(location = 4) in vec4 fillIn;
layout(location = 5) in vec4 borderIn;
layout(location = 6) in vec4 outlineIn;

layout(location = 0) out vec2 position;
layout(location = 1) flat out vec2 extents;
layout(location = 2) flat out vec4 radius;
layout(location = 3) flat out vec4 lines;
layout(location = 4) flat out vec4 fill;
layout(location = 5) flat out vec4 border;
layout(location = 6) flat out vec4 outline;

layout(std140, binding = 0) uniform buf {
    mat4 matrix;
    float opacity;
} ubuf;

out gl_PerVertex { vec4 gl_Position; };

void main()
{
    position = shapeIn.xy;
    extents = shapeIn.zw;
    radius = radiusIn;
    lines = linesIn;
    fill = fillIn;
    border = borderIn;
    outline = outlineIn;
    gl_Position = ubuf.matrix * vertexCoord;
}
