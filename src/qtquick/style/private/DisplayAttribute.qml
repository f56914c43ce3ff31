import org.vyr.quilt.impl as Quilt

// The attribute "display": how a button shows its icon and its text. Without
// a control its value is undefined, which leaves the attribute out. A value
// outside the enumeration shows both, as the content item does: the
// attribute stays, and with it the rules that place the button's parts.
// The style's own controls use the items library's type directly.
Quilt.ButtonDisplayAttribute {}
