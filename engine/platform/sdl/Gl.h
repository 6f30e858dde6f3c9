// Gl: the OpenGL 3.3 core entry points the renderer uses, loaded through SDL. Internal to the windowed backend.
// Each goes to the GlThread the calling thread records for (see GlThread.h), or straight to the driver on a GL
// thread itself and where no GlThread was chosen; call gl::load() with the context's GlThread chosen.
#pragma once

#include <string>

#include <GL/glcorearb.h>

namespace eng::gl {

// Each X(type, name) line stands for one entry point and is expanded four times: the extern
// declarations below, and in Gl.cpp the public pointers, the driver's own pointers and the
// loading. The name is the GL function without its prefix, because load() puts "gl" in front of
// it: X(PFNGLCLEARPROC, Clear) looks up "glClear". The type must belong to the same function,
// since the looked-up address is cast to it unchecked. A name the driver lacks makes load() fail,
// so an entry added here becomes a requirement for running at all.
#define ASCENTIA_GL_FUNCTIONS(X)                                 \
    X(PFNGLGETSTRINGPROC, GetString)                             \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                         \
    X(PFNGLGETERRORPROC, GetError)                               \
    X(PFNGLVIEWPORTPROC, Viewport)                               \
    X(PFNGLCLEARCOLORPROC, ClearColor)                           \
    X(PFNGLCLEARPROC, Clear)                                     \
    X(PFNGLCLEARSTENCILPROC, ClearStencil)                       \
    X(PFNGLENABLEPROC, Enable)                                   \
    X(PFNGLDISABLEPROC, Disable)                                 \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)             \
    X(PFNGLDEPTHMASKPROC, DepthMask)                             \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                             \
    X(PFNGLSTENCILFUNCPROC, StencilFunc)                         \
    X(PFNGLSTENCILOPPROC, StencilOp)                             \
    X(PFNGLSTENCILMASKPROC, StencilMask)                         \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                           \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                       \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                         \
    X(PFNGLREADPIXELSPROC, ReadPixels)                           \
    X(PFNGLFINISHPROC, Finish)                                   \
    X(PFNGLGENTEXTURESPROC, GenTextures)                         \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                   \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                         \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                           \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                     \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                     \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
    X(PFNGLBUFFERDATAPROC, BufferData)                           \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                     \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)           \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                 \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
    X(PFNGLCREATESHADERPROC, CreateShader)                       \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)               \
    X(PFNGLDELETESHADERPROC, DeleteShader)                       \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
    X(PFNGLATTACHSHADERPROC, AttachShader)                       \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)           \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)             \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                             \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                             \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                             \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                             \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)               \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)               \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                 \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)           \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                 \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)       \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer) \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)   \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)               \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)         \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)               \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)         \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)

// One entry becomes a variable, not a function: X(PFNGLCLEARPROC, Clear) gives "extern
// PFNGLCLEARPROC Clear;", which callers use as gl::Clear(mask). The extern keeps this a
// declaration, so many sources can include the header while Gl.cpp holds the single definition.
// The pointers start as null and are filled by load(), so a gl:: call made before load() goes
// through a null pointer. Gl.cpp fills them once per process under a once_flag, so every window
// and thread shares the same set, and later load() calls repeat just the checks.
#define ASCENTIA_GL_DECLARE(type, name) extern type name;
// After load() these point at wrappers in Gl.cpp, and the signature decides what a call costs on a
// recording thread. Plain values with no result, as in DrawArrays, are written down and return at
// once. A result or a pointer argument, as in GetError or GenTextures, makes the caller wait for
// the GL thread. BufferData, BufferSubData and the matrix uniforms avoid that wait by copying
// their data, DrawElements and VertexAttribPointer by passing their offset as a value. A new
// pointer-taking entry used every frame would need such a wrapper too.
ASCENTIA_GL_FUNCTIONS(ASCENTIA_GL_DECLARE)
#undef ASCENTIA_GL_DECLARE

// Loads every entry point and checks the context is 3.3 or newer; false with the reason in *error.
bool load(std::string* error);

// A linked program from vertex and fragment source; 0 with the compiler's log in *error.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

}  // namespace eng::gl
