/*
 * Keeps a single list of OpenGL entry points and expands it wherever something is needed for each
 * of them. SLIME_GL_FUNCTIONS takes the name of another macro and applies it to every row, passing
 * the pointer type, the member name and the C name. The struct below expands it to declare its
 * function pointers, and Load expands it again to fill them, so the two cannot drift apart. A
 * context must be current before Load runs, and the pointers are for use only after it has
 * returned true; GL calls then go through the members of a GlApi object.
 */
#pragma once
// The OpenGL 3.3 core functions the GL backend calls, looked up through SDL once a context is
// current (no loader library: SDL opens the driver). A function the driver lacks leaves Load
// false and names it.

#include <GL/glcorearb.h>

#include <string>

namespace engine {

// X(type, member, name): every entry point used.
#define SLIME_GL_FUNCTIONS(X)                                                                                \
    X(PFNGLGETSTRINGPROC, GetString, glGetString)                                                            \
    X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                                                      \
    X(PFNGLGETERRORPROC, GetError, glGetError)                                                               \
    X(PFNGLENABLEPROC, Enable, glEnable)                                                                     \
    X(PFNGLDISABLEPROC, Disable, glDisable)                                                                  \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)                                    \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                                            \
    X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                                                            \
    X(PFNGLCULLFACEPROC, CullFace, glCullFace)                                                               \
    X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                                                            \
    X(PFNGLVIEWPORTPROC, Viewport, glViewport)                                                               \
    X(PFNGLSCISSORPROC, Scissor, glScissor)                                                                  \
    X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                                                         \
    X(PFNGLCLEARDEPTHPROC, ClearDepth, glClearDepth)                                                         \
    X(PFNGLCLEARPROC, Clear, glClear)                                                                        \
    X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                                                         \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                                                      \
    X(PFNGLFINISHPROC, Finish, glFinish)                                                                     \
    X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                                                      \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)                                             \
    X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                                                      \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                                                \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                                                         \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D, glTexSubImage2D)                                                \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                                                \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                                         \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                                                \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                                         \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                                         \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                                          \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)                                 \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                                          \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray)                  \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)                              \
    X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                                                         \
    X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)                                                   \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                                                   \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                                                   \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                                                   \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                                                \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                                                      \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)                                       \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                                                \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                                                \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                                                   \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation)                                 \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                                                      \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                                                   \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)                                    \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)                                 \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                                            \
    X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                                                            \
    X(PFNGLUNIFORM2FPROC, Uniform2f, glUniform2f)                                                            \
    X(PFNGLUNIFORM3FPROC, Uniform3f, glUniform3f)                                                            \
    X(PFNGLUNIFORM4FPROC, Uniform4f, glUniform4f)                                                            \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)                                       \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)                                          \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers)                                 \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)                                          \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, glFramebufferTexture2D)                           \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers)                                       \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers)                              \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer)                                       \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, glRenderbufferStorage)                              \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer)                  \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus)

// A new object holds only null pointers, so calling a member before Load has succeeded is a call
// through null. After a failed first Load the object is partly filled: rows before the missing
// function are set, the missing one and those after it are null. The struct owns nothing: the
// addresses belong to the driver, copying the object copies just the addresses, and destroying it
// frees no textures, buffers or programs. Calls through the members act on whichever context is
// current on the calling thread. On some platforms the addresses hold for one context only, so a
// new context calls for a new Load.
struct GlApi {
// Turns a row into a null-initialised member: the row with PFNGLCLEARPROC, Clear and glClear
// becomes a field called Clear of type PFNGLCLEARPROC. The third argument goes unused here but has
// to be accepted, because the list passes three to whatever macro it is given. The types come from
// glcorearb.h and carry the full signature, so the compiler checks the arguments of each call made
// through a member. It cannot check that a row's type belongs to its C name: Load casts the
// address to the stated type, and a mismatched row would compile and then call the driver wrongly.
#define SLIME_GL_MEMBER(type, member, name) type member = nullptr;
    // To use another GL function, add a row to the list; its member here and its lookup in Load
    // follow from that. Each row but the last ends in a backslash, and a line comment inside the
    // list would swallow the rows after it, since lines are joined before comments are removed.
    // Member names must be unique. Row order is the order of the members and of the lookups, so it
    // decides which function is named when several are missing. Every row is mandatory: a driver
    // lacking one function makes Load fail, so an optional extension does not belong in this list.
    SLIME_GL_FUNCTIONS(SLIME_GL_MEMBER)
#undef SLIME_GL_MEMBER

    // Looks every function up in the current context; false, naming the first missing one.
    bool Load(std::string& error);
};

} // namespace engine
