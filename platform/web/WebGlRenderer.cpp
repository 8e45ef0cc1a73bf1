/*
 * Turns the engine's draw list into GLES2 calls on the current context. Setup links two programs
 * over one vertex shader, creates the vertex and index buffers and sets the fixed state, so
 * drawing needs a successful setup first. Each draw builds the list, lets the frame builder call
 * back to create, refill or release textures, then uploads the geometry whole and issues one call
 * per batch. The slot table ties these together: a 0 there means no GL texture, and uploads and
 * batches for that slot are skipped. After a context loss the same setup runs again over zeroed
 * names.
 */
#include "platform/web/WebGlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

#include "engine/Engine.h"

namespace web {

namespace {

using engine::render::DrawVertex;

// Positions arrive in screen pixels, y down; colours tint the texture as in the window.
constexpr const char* kVertexShader = R"(
attribute vec2 aPos;
attribute vec4 aColor;
attribute vec2 aUv;
uniform vec2 uScreen;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    gl_Position = vec4(aPos.x * 2.0 / uScreen.x - 1.0, 1.0 - aPos.y * 2.0 / uScreen.y, 0.0, 1.0);
    vColor = aColor;
    vUv = aUv;
})";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
})";

// Plain colour (a sky's gradient, panels): no texture to sample, a fraction of the cost per pixel for
// a software device.
constexpr const char* kPlainFragmentShader = R"(
precision mediump float;
varying vec4 vColor;
void main() {
    gl_FragColor = vColor;
})";

// Returns 0 on failure, after deleting the shader and putting the driver's log, cut to 511
// characters, into `why`.
GLuint compile(GLenum kind, const char* source, std::string& why) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        why = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Leaves the new texture bound to the active unit. Null `pixels` reserve the storage without
// filling it.
GLuint newTexture(int w, int h, const void* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Sizes are anything: no mipmaps, edges clamped (what WebGL 1 allows for such textures).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return t;
}

}  // namespace

// When init fails half way, the unique_ptr destroys the renderer, and the destructor deletes
// whatever GL objects were already made.
std::unique_ptr<WebGlRenderer> WebGlRenderer::create(engine::Engine& engine, std::string& why) {
    auto r = std::unique_ptr<WebGlRenderer>(new WebGlRenderer(engine));
    if (!r->init(why)) return nullptr;
    return r;
}

// reserve leaves the table empty, so the size checks on a slot still hold before the first texture
// exists.
WebGlRenderer::WebGlRenderer(engine::Engine& engine) : engine_(engine), frame_(engine) { textures_.reserve(64); }

GLuint WebGlRenderer::link(const char* fragmentShader, std::string& why) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, why);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentShader, why) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations must be bound before linking to take effect. Fixing them to 0, 1 and 2 in both
    // programs lets the vertex layout set once in init serve either one.
    glBindAttribLocation(program, 0, "aPos");
    glBindAttribLocation(program, 1, "aColor");
    glBindAttribLocation(program, 2, "aUv");
    glLinkProgram(program);
    // The program still holds the attached shaders, so this marks them and GL frees them together
    // with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        why = "the shaders do not link";
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

bool WebGlRenderer::init(std::string& why) {
    program_ = link(kFragmentShader, why);
    plainProgram_ = program_ ? link(kPlainFragmentShader, why) : 0;
    if (!plainProgram_) return false;
    screenSizeUniform_ = glGetUniformLocation(program_, "uScreen");
    plainScreenSizeUniform_ = glGetUniformLocation(plainProgram_, "uScreen");
    // glUniform1i writes to the program in use, hence this call first. Sampler 0 matches the
    // texture unit made active below.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // Each pointer call records the buffer bound at that moment, so vertexBuffer_ has to be bound
    // before. Refilling the same buffer in draw keeps these pointers valid.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex), reinterpret_cast<void*>(offsetof(DrawVertex, x)));
    // GL_TRUE scales the bytes to 0..1 for the shader: 255 becomes 1.0 and 51 becomes 0.2.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DrawVertex),
                          reinterpret_cast<void*>(offsetof(DrawVertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex), reinterpret_cast<void*>(offsetof(DrawVertex, u)));

    // The window's blending: colour over, alpha accumulates toward opaque.
    glEnable(GL_BLEND);
    // Alpha has its own factors: 0.5 drawn over 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    engine_.log().debug("renderer: WebGL " + std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    return true;
}

// The old names are zeroed, not deleted, because their objects went with the lost context; left in
// place, they would be passed to glDeleteTextures by the next createTexture. forgetUploads comes
// along so that the frame builder does not count on pictures the new context lacks.
bool WebGlRenderer::restore(std::string& why) {
    std::fill(textures_.begin(), textures_.end(), 0u);
    program_ = plainProgram_ = vertexBuffer_ = indexBuffer_ = 0;
    frame_.forgetUploads();
    return init(why);
}

WebGlRenderer::~WebGlRenderer() {
    for (GLuint t : textures_)
        if (t) glDeleteTextures(1, &t);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (program_) glDeleteProgram(program_);
    if (plainProgram_) glDeleteProgram(plainProgram_);
}

// Grows the table on demand: slot 5 in an empty table makes six entries, the other five 0. A
// texture already in the slot is deleted first, so reusing a slot leaks nothing.
void WebGlRenderer::createTexture(int slot, const engine::Texture& texture) {
    if (slot >= int(textures_.size())) textures_.resize(size_t(slot) + 1, 0);
    GLuint& t = textures_[size_t(slot)];
    if (t) glDeleteTextures(1, &t);
    t = 0;
    // The slot stays 0 here, which makes updateTexture return early and draw pass over its
    // batches.
    if (texture.width() > maxTextureSize_ || texture.height() > maxTextureSize_) {
        engine_.log().warning("texture '" + texture.name() + "' is larger than WebGL takes; it is not drawn");
        return;
    }
    // The pixels follow in updateTexture.
    t = newTexture(texture.width(), texture.height(), nullptr);
}

void WebGlRenderer::updateTexture(int slot, const engine::Texture& texture, engine::IntRect rect) {
    if (slot >= int(textures_.size()) || !textures_[size_t(slot)]) return;
    // Rows are stored bottom row first, as the texture coordinates count them. WebGL 1 has no row length
    // for uploads: a narrow change (a brush stroke on a mask) is packed into a buffer kept from frame to
    // frame and goes up alone; a wide one goes up as whole rows, straight from the picture.
    glBindTexture(GL_TEXTURE_2D, textures_[size_t(slot)]);
    // More than half the width counts as wide. For a texture 100 wide, a change of 51 gives 102 >
    // 100 and sends whole rows, while 50 is packed. The whole-row path relies on uploadRow's rows
    // lying one after another in memory.
    if (rect.w * 2 > texture.width()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rect.y, texture.width(), rect.h, GL_RGBA, GL_UNSIGNED_BYTE,
                        texture.uploadRow(rect.y));
        return;
    }
    const size_t w = size_t(rect.w);
    // The buffer grows but does not shrink; pixels left over from a larger change lie past w * h
    // and are not read. Rows are packed w apart, so in a 3 x 2 change the second row starts at
    // index 3.
    if (staging_.size() < w * size_t(rect.h)) staging_.resize(w * size_t(rect.h));
    for (int y = 0; y < rect.h; ++y)
        std::copy_n(texture.uploadRow(rect.y + y) + rect.x, w, staging_.data() + size_t(y) * w);
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.w, rect.h, GL_RGBA, GL_UNSIGNED_BYTE, staging_.data());
}

// Zeroing the name keeps later batches from using it and the destructor from deleting it again.
void WebGlRenderer::releaseTexture(int slot) {
    if (slot >= int(textures_.size()) || !textures_[size_t(slot)]) return;
    glDeleteTextures(1, &textures_[size_t(slot)]);
    textures_[size_t(slot)] = 0;
}

// Textures are synced before any batch is drawn, since the callbacks may replace names in
// textures_.
void WebGlRenderer::draw(int width, int height) {
    const engine::render::DrawList& list = frame_.build();
    frame_.syncTextures(*this);
    // The list is in the game's screen pixels: the shader maps them onto whatever the buffer holds.
    glViewport(0, 0, width, height);
    const engine::Rgba8 c = list.clearColor();
    glClearColor(float(c.r) / 255.0f, float(c.g) / 255.0f, float(c.b) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (list.batches().empty()) return;
    glUseProgram(plainProgram_);
    // Uniforms belong to a program, so both need the size. With a list 2000 wide, x = 1000 maps to
    // 0 in clip space, which is pixel 400 of an 800-wide buffer. program_ is set last to agree
    // with `current`.
    glUniform2f(plainScreenSizeUniform_, float(list.width()), float(list.height()));
    glUseProgram(program_);
    glUniform2f(screenSizeUniform_, float(list.width()), float(list.height()));
    GLuint current = program_;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices().size() * sizeof(DrawVertex)), list.vertices().data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices().size() * sizeof(int)), list.indices().data(),
                 GL_STREAM_DRAW);
    // Uploads may have left some texture bound, so this starts at a value no real name is expected
    // to have, and the first textured batch binds its own.
    GLuint bound = ~0u;
    bool blending = true;
    // The previous frame may have ended on an opaque batch with blending off; GL has to match the
    // flag before the loop compares against it.
    glEnable(GL_BLEND);
    // The depth test is off, so batch order decides what covers what.
    for (const auto& batch : list.batches()) {
        const bool plain = batch.texture == engine::render::kNoTexture;
        if (!plain) {
            if (batch.texture >= int(textures_.size()) || !textures_[size_t(batch.texture)]) continue;
            const GLuint tex = textures_[size_t(batch.texture)];
            if (tex != bound) glBindTexture(GL_TEXTURE_2D, bound = tex);
        }
        if (const GLuint program = plain ? plainProgram_ : program_; program != current)
            glUseProgram(current = program);
        // Opaque bands replace what lies below: no blending, the same picture for less work.
        if (batch.blend != blending) {
            blending = batch.blend;
            if (blending) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
        }
        // The last argument is a byte offset into the index buffer: firstIndex 6 gives 24 with
        // 4-byte ints.
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(batch.firstIndex) * sizeof(int)));
    }
}

}  // namespace web
