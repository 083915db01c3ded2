/*
 * Builds one shader variant from two shared source files and a list of feature words. The
 * constructor compiles both stages, links them, and sorts the active uniforms into fixed
 * locations, material vectors and samplers. It needs a current OpenGL context.
 */
#include "platform/render/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <array>

#include "platform/render/GraphicsWindow.h"
#include "platform/scene/XmlTemplate.h"
#include "platform/system/Resources.h"

namespace bramble {
namespace {

void Attach(GLuint program, GLenum kind, const std::string& features, const char* extension) {
    const auto body = Resources::Load("shaders/stage", extension);
    if (!body) throw GraphicsError("The game's assets are missing from " + Resources::Root().string());
    // The version must be the first line of a shader, so the defines come between it and the body.
    // The features "A B" become two define lines.
    std::string source = "#version 300 es\n";
    for (const std::string& feature : SplitWords(features)) source += "#define " + feature + "\n";
    source += *body;

    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    // An attached shader is only marked here; OpenGL frees it together with the program.
    glDeleteShader(shader);
    if (!compiled) throw GraphicsError("A shader (" + features + ") does not compile: " + log.data());
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& features) : handle(glCreateProgram()) {
    Attach(handle, GL_VERTEX_SHADER, features, ".vert");
    Attach(handle, GL_FRAGMENT_SHADER, features, ".frag");
    glLinkProgram(handle);
    GLint linked = 0;
    glGetProgramiv(handle, GL_LINK_STATUS, &linked);
    if (!linked) throw GraphicsError("A shader (" + features + ") does not link");
    // glUniform1i at the end writes to the program in use, so this has to come first.
    glUseProgram(handle);

    GLint count = 0;
    glGetProgramiv(handle, GL_ACTIVE_UNIFORMS, &count);
    // Lists only uniforms the linked program really uses. The location of any other stays -1,
    // which OpenGL ignores when it is set.
    for (GLint index = 0; index < count; ++index) {
        std::array<char, 64> buffer{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(handle, static_cast<GLuint>(index), buffer.size(), nullptr, &size, &type, buffer.data());
        const Parameter parameter{buffer.data(), glGetUniformLocation(handle, buffer.data())};
        // The fixed names are tested before the type, so none of them lands among the material's
        // vectors. What remains counts as a sampler, so a new material uniform must be a vec4 or a
        // sampler.
        if (parameter.name == "toClipSpace")
            toClipSpace = parameter.location;
        else if (parameter.name == "clipArea")
            clipArea = parameter.location;
        else if (parameter.name == "clipSoftness")
            clipSoftness = parameter.location;
        else if (parameter.name == "time")
            time = parameter.location;
        else if (type == GL_FLOAT_VEC4)
            vectors.push_back(parameter);
        else if (parameter.name != "mainTexture")
            samplers.push_back(parameter);
    }
    // The program remembers its units, so once is enough. The main texture keeps the initial value
    // 0.
    for (std::size_t i = 0; i < samplers.size(); ++i) glUniform1i(samplers[i].location, static_cast<GLint>(i + 1));
}

}  // namespace bramble
