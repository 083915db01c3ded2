layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in float layer;

// The scale and the offset from target pixels.
uniform vec4 toClipSpace;

out vec2 texturePoint;
out vec4 tint;
#ifdef PAGE_ARRAY
flat out float page;
#endif

#if defined(SOFT_CLIP) || defined(RAINBOW)
out vec2 pixel;
#endif

#ifdef SUB_RECTANGLE
// x, y, width and height as fractions of the texture, y from the bottom.
uniform vec4 ClipCoord;
#endif

void main() {
    gl_Position = vec4(position * toClipSpace.xy + toClipSpace.zw, 0.0, 1.0);
    float alpha = clamp(color.a, 0.0, 1.0);
    tint = vec4(color.rgb * alpha, alpha);
    texturePoint = uv;
#ifdef PAGE_ARRAY
    page = layer;
#endif
#ifdef SUB_RECTANGLE
    texturePoint = vec2(ClipCoord.x, 1.0 - ClipCoord.y - ClipCoord.w) + uv * ClipCoord.zw;
#endif
#if defined(SOFT_CLIP) || defined(RAINBOW)
    pixel = position;
#endif
}
