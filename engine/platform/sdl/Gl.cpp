#include "engine/platform/sdl/Gl.h"

#include <SDL.h>

namespace eng::gl {

#define ASCENTIA_GL_DEFINE(type, name) type name = nullptr;
ASCENTIA_GL_FUNCTIONS(ASCENTIA_GL_DEFINE)
#undef ASCENTIA_GL_DEFINE

bool load(std::string* error) {
    std::string missing;
#define ASCENTIA_GL_LOAD(type, name)                                  \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
    ASCENTIA_GL_FUNCTIONS(ASCENTIA_GL_LOAD)
#undef ASCENTIA_GL_LOAD
    if (!missing.empty()) {
        if (error) *error = "the OpenGL driver lacks " + missing;
        return false;
    }
    GLint major = 0, minor = 0;
    GetIntegerv(GL_MAJOR_VERSION, &major);
    GetIntegerv(GL_MINOR_VERSION, &minor);
    if (major * 10 + minor < 33) {
        if (error)
            *error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(major) + "." +
                     std::to_string(minor);
        return false;
    }
    return true;
}

namespace {
GLuint compile(GLenum kind, const char* source, std::string* error) {
    GLuint s = CreateShader(kind);
    ShaderSource(s, 1, &source, nullptr);
    CompileShader(s);
    GLint ok = 0;
    GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    char log[2048] = {};
    GetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    DeleteShader(s);
    return 0;
}
}  // namespace

GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string* error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        DeleteShader(vs);
        return 0;
    }
    GLuint p = CreateProgram();
    AttachShader(p, vs);
    AttachShader(p, fs);
    LinkProgram(p);
    DeleteShader(vs);
    DeleteShader(fs);
    GLint ok = 0;
    GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    char log[2048] = {};
    GetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link: ") + log;
    DeleteProgram(p);
    return 0;
}

}  // namespace eng::gl
