#pragma once

#include <string>
#include <vector>

namespace bramble {

/// One compiled variant of assets/shaders/stage.vert and stage.frag. It goes with its OpenGL context.
struct ShaderProgram {
    /// A uniform that materials set by name.
    struct Parameter {
        std::string name;
        int location = -1;
    };

    /// Leaves the program in use. Throws GraphicsError.
    explicit ShaderProgram(const std::string& features);

    unsigned handle = 0;
    int toClipSpace = -1;
    int clipArea = -1;
    int clipSoftness = -1;
    int time = -1;
    std::vector<Parameter> vectors;
    /// On the texture units from 1 up; the main texture has unit 0.
    std::vector<Parameter> samplers;
};

}  // namespace bramble
