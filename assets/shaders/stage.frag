// Every look is a variant of this shader, chosen by the features that catalogue.xml gives it: a branch for each pixel
// would be slow in software. Colours are premultiplied throughout, and a texture that is not set is white.
precision highp float;

in vec2 texturePoint;
in vec4 tint;
#if defined(SOFT_CLIP) || defined(RAINBOW)
in vec2 pixel;
#endif
out vec4 result;

#ifdef PAGE_ARRAY
// Atlas sprites from the shared pages; only looks that read the texture at the given point use them.
uniform highp sampler2DArray mainTexture;
flat in float page;
#else
uniform sampler2D mainTexture;
#endif
uniform sampler2D _AlphaTex, _FrostTex, _DecalTex, _DecalTex2, _ClothTex;
uniform float time;
uniform vec4 clipArea;
uniform vec2 clipSoftness;

// Recolouring maps brightness onto the ramp from Shadow to Light. Blend is the share of the ramp, then the opacity.
uniform vec4 Shadow, Light, Blend;
uniform vec4 Multiply;
// The tip of the V below which nothing is drawn (y from the bottom), and the slope of its arms.
uniform vec4 AlphaCoord, AlphaCornerRatio;
uniform vec4 _DecalColor, _DecalColor2;
// How far from the pixel, in texels, the blur's taps are.
uniform vec4 BlurOffset;

float Brightness(vec4 color) { return dot(color.rgb, vec3(0.299, 0.587, 0.114)); }

vec4 Over(vec4 below, sampler2D decal, vec4 color) {
    vec4 above = texture(decal, texturePoint) * vec4(color.rgb, 1.0);
    return above + below * (1.0 - above.a);
}

vec4 Sample() {
#if defined(BLUR)
    // A cone: four taps on the diagonals, each between texels, so every tap already mixes four of them.
    vec2 reach = BlurOffset.x / vec2(textureSize(mainTexture, 0));
    return (texture(mainTexture, texturePoint + vec2(-reach.x, -reach.y)) +
            texture(mainTexture, texturePoint + vec2(-reach.x, reach.y)) +
            texture(mainTexture, texturePoint + vec2(reach.x, reach.y)) +
            texture(mainTexture, texturePoint + vec2(reach.x, -reach.y))) * 0.25;
#elif defined(RIPPLE)
    float wave = sin(texturePoint.y * 9.0 + texturePoint.x * 4.0 - time * 3.14159);
    vec4 cloth = texture(mainTexture, texturePoint + vec2(wave * 0.015 * texturePoint.y, 0.0));
    return vec4(cloth.rgb * (1.0 + wave * 0.07), cloth.a);
#elif defined(PAGE_ARRAY)
    return texture(mainTexture, vec3(texturePoint, page), -0.45);
#else
    // Biased towards the larger mipmap, which keeps outlines crisp.
    return texture(mainTexture, texturePoint, -0.45);
#endif
}

void main() {
    vec4 color = Sample();

#ifdef ALPHA_TEXTURE
    color *= texture(_AlphaTex, texturePoint).r;
#endif
#ifdef DECAL
    color = Over(color, _DecalTex, _DecalColor);
#endif
#ifdef SECOND_DECAL
    color = Over(color, _DecalTex2, _DecalColor2);
    vec4 cloth = texture(_ClothTex, texturePoint);
    color.rgb *= cloth.rgb + (1.0 - cloth.a);
#endif
#ifdef RECOLOR
    color.rgb = mix(color.rgb, Shadow.rgb * color.a + (Light.rgb - Shadow.rgb) * Brightness(color), Blend.x);
    color *= Blend.y;
#endif
#ifdef RAINBOW
    vec3 hue = 0.6 + 0.5 * cos(6.28318 * (time * 0.25 + pixel.y * 0.012 + vec3(0.0, 0.33, 0.67)));
    color.rgb = mix(color.rgb, hue * Brightness(color) * 1.8, 0.75);
#endif
#ifdef FROST
    vec4 crystals = texture(_FrostTex, fract(texturePoint * vec2(textureSize(mainTexture, 0)) / 192.0));
    vec3 ice = vec3(0.25, 0.5, 0.8) * color.a + vec3(0.65, 0.5, 0.3) * Brightness(color);
    color.rgb = mix(color.rgb, ice + crystals.rgb * color.a * 0.15, 0.8);
#endif
#ifdef GREY
    color.rgb = vec3(Brightness(color));
#endif
#ifdef MULTIPLY
    color.rgb *= Multiply.rgb;
#endif
#ifdef CUT
    vec2 fromTip = (vec2(texturePoint.x, 1.0 - texturePoint.y) - AlphaCoord.xy) * vec2(textureSize(mainTexture, 0));
    color *= clamp(fromTip.y - abs(fromTip.x) * AlphaCornerRatio.x, 0.0, 1.0);
#endif

    color *= tint;
    // An over-bright tint must saturate, not glow through the edges.
    color.rgb = min(color.rgb, color.a);

#ifdef SOFT_CLIP
    vec2 inside = clamp(min(pixel - clipArea.xy, clipArea.zw - pixel) / clipSoftness, 0.0, 1.0);
    color *= inside.x * inside.y;
#endif
#ifdef ADDITIVE
    color.a = 0.0;
#endif
    result = color;
}
