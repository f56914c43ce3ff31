#version 440

// The colour of a styled rectangle at a pixel from its signed distance, with
// the ramps of the triangle mesh it stands in for: each line where the colour
// changes blends over half a device pixel either side, less where the next
// line is nearer, so that neighbouring ramps touch but never overlap.

layout(location = 0) in vec2 position;
layout(location = 1) flat in vec2 extents;
layout(location = 2) flat in vec4 radius;
layout(location = 3) flat in vec4 lines;
layout(location = 4) flat in vec4 fill;
layout(location = 5) flat in vec4 border;
layout(location = 6) flat in vec4 outline;

layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 matrix;
    float opacity;
} ubuf;

// Distance to the rectangle, negative inside. A rounded corner's outer lines
// are concentric arcs; a square corner's stay square.
float distanceToEdge(vec2 p)
{
    vec2 side = p.x > 0.0 ? radius.xy : radius.zw;
    float rho = p.y > 0.0 ? side.x : side.y;
    vec2 d = abs(p) - extents + rho;
    if (rho <= 0.0)
        return max(d.x, d.y);
    return min(max(d.x, d.y), 0.0) + length(max(d, vec2(0.0))) - rho;
}

// 0 inside the line at `at` (outward positive), 1 outside, linear between.
float ramp(float d, float at, float outside, float inside)
{
    float width = outside + inside;
    if (width <= 0.0)
        return d > at ? 1.0 : 0.0;
    return clamp((d - at + inside) / width, 0.0, 1.0);
}

void main()
{
    float outlineWidth = lines.x;
    float borderWidth = lines.y;
    float halfPixel = lines.z;
    float innermost = lines.w;
    float d = distanceToEdge(position);

    vec4 color = fill;
    float edgeInside = innermost;
    if (borderWidth > 0.0) {
        float between = min(halfPixel, borderWidth * 0.5);
        color = mix(color, border, ramp(d, -borderWidth, between, innermost));
        edgeInside = between;
    }
    if (outlineWidth > 0.0) {
        float between = min(halfPixel, outlineWidth * 0.5);
        color = mix(color, outline, ramp(d, 0.0, between, edgeInside));
        color = mix(color, vec4(0.0), ramp(d, outlineWidth, halfPixel, between));
    } else {
        color = mix(color, vec4(0.0), ramp(d, 0.0, halfPixel, edgeInside));
    }
    fragColor = color * ubuf.opacity;
}
