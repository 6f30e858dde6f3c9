#include "engine/platform/sdl/Gl.h"

#include <SDL.h>

#include <mutex>
#include <type_traits>

#include "engine/platform/sdl/GlThread.h"

namespace eng::gl {

#define ASCENTIA_GL_DEFINE(type, name) type name = nullptr;
ASCENTIA_GL_FUNCTIONS(ASCENTIA_GL_DEFINE)
#undef ASCENTIA_GL_DEFINE

namespace {

// The driver's own entry points; the public ones above lead here, on the GL thread.
namespace direct {
#define ASCENTIA_GL_DEFINE(type, name) type name = nullptr;
ASCENTIA_GL_FUNCTIONS(ASCENTIA_GL_DEFINE)
#undef ASCENTIA_GL_DEFINE
}  // namespace direct

// A call with plain values and nothing to answer is written down; one that answers or reads through a pointer
// waits for the GL thread, which then makes it with the caller's own arguments.
template <auto* Slot, class Fn>
struct Deferred;
template <auto* Slot, class R, class... A>
struct Deferred<Slot, R (*)(A...)> {
    static R call(A... a) {
        GlThread* q = GlThread::recordingHere();
        if (!q) return (*Slot)(a...);
        if constexpr (std::is_void_v<R> && (!std::is_pointer_v<A> && ...)) {
            q->record([a...](const std::byte*) { (*Slot)(a...); });
        } else if constexpr (std::is_void_v<R>) {
            q->run([&] { (*Slot)(a...); });
        } else {
            R answer{};
            q->run([&] { answer = (*Slot)(a...); });
            return answer;
        }
    }
};

// The calls of every frame that take a pointer are written down too, with a copy of what it points at.
void bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    GlThread* q = GlThread::recordingHere();
    if (!q) return direct::BufferData(target, size, data, usage);
    const bool withData = data != nullptr;
    q->record(
        [=](const std::byte* copy) { direct::BufferData(target, size, withData ? copy : nullptr, usage); },
        data, withData ? size_t(size) : 0);
}
void bufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    GlThread* q = GlThread::recordingHere();
    if (!q) return direct::BufferSubData(target, offset, size, data);
    q->record([=](const std::byte* copy) { direct::BufferSubData(target, offset, size, copy); }, data,
              size_t(size));
}
template <auto* Slot, int kFloats>
void uniformMatrix(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
    GlThread* q = GlThread::recordingHere();
    if (!q) return (*Slot)(location, count, transpose, value);
    q->record(
        [=](const std::byte* copy) {
            (*Slot)(location, count, transpose, reinterpret_cast<const GLfloat*>(copy));
        },
        value, size_t(count) * kFloats * sizeof(GLfloat));
}
// With the core profile these "pointers" are offsets into the bound buffers, never read by the driver.
void vertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                         const void* offset) {
    GlThread* q = GlThread::recordingHere();
    if (!q) return direct::VertexAttribPointer(index, size, type, normalized, stride, offset);
    q->record([=](const std::byte*) {
        direct::VertexAttribPointer(index, size, type, normalized, stride, offset);
    });
}
void drawElements(GLenum mode, GLsizei count, GLenum type, const void* offset) {
    GlThread* q = GlThread::recordingHere();
    if (!q) return direct::DrawElements(mode, count, type, offset);
    q->record([=](const std::byte*) { direct::DrawElements(mode, count, type, offset); });
}

// Nothing to answer, yet its caller waits for every frame so far: it must not be merely written down.
void finish() {
    GlThread* q = GlThread::recordingHere();
    if (!q) return direct::Finish();
    q->run([] { direct::Finish(); });
}

std::once_flag loaded;
std::string missing;

}  // namespace

bool load(std::string* error) {
    std::call_once(loaded, [] {
#define ASCENTIA_GL_LOAD(type, name)                                                      \
    direct::name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));             \
    if (!direct::name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name); \
    name = &Deferred<&direct::name, type>::call;
        ASCENTIA_GL_FUNCTIONS(ASCENTIA_GL_LOAD)
#undef ASCENTIA_GL_LOAD
        BufferData = &bufferData;
        BufferSubData = &bufferSubData;
        UniformMatrix3fv = &uniformMatrix<&direct::UniformMatrix3fv, 9>;
        UniformMatrix4fv = &uniformMatrix<&direct::UniformMatrix4fv, 16>;
        VertexAttribPointer = &vertexAttribPointer;
        DrawElements = &drawElements;
        Finish = &finish;
    });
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
