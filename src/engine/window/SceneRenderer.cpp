/*
 * Draws one camera's view of a world with OpenGL 3.3. Draw clears the target, has Collect sort the
 * active objects into lists of meshes and ready-made vertices, then draws solids first and blended
 * parts after them. Meshes keep their own GPU buffers: Upload fills and marks them, and
 * ForgetUnusedMeshes frees the unmarked ones once the frame's draws no longer point at them.
 * Lines, particles and canvases share one stream buffer and the flat shader, in which a negative
 * uv means plain colour. Construction, drawing and destruction need a current GL context.
 */
#include "engine/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/BitmapFont.h"
#include "engine/window/ViewProjection.h"

namespace engine {
namespace {

// The two add up to 1: under a white light of intensity 1, a surface facing it keeps its full
// colour, and one turned away keeps 0.35 of it.
constexpr float kAmbient = 0.35f;
constexpr float kDiffuse = 0.65f;
// The glyph texture: 16 x 8 cells of 6 x 8 texels, one per font slot.
constexpr int kCellWidth = 6, kCellHeight = 8, kCellsAcross = 16, kCellsDown = 8;
// This gives 96 x 64 texels. A glyph is 5 x 7, so each cell has one blank column and one blank row
// that separate it from its neighbours.
constexpr int kAtlasWidth = kCellWidth * kCellsAcross, kAtlasHeight = kCellHeight * kCellsDown;

// Takes the interleaved position and normal that Upload stores at locations 0 and 1. The normal
// has its own matrix because the model matrix would tilt it under uneven scaling.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 viewProjection;
uniform mat4 model;
uniform mat3 normalMatrix;
out vec3 worldNormal;
void main() {
    worldNormal = normalMatrix * normal;
    gl_Position = viewProjection * model * vec4(position, 1.0);
})";

// The normal is normalized again because interpolation and scaling change its length. The max
// keeps surfaces turned away at the ambient level instead of letting them go darker, and alpha
// passes through unlit.
const char* kLitFragment = R"(#version 330 core
in vec3 worldNormal;
uniform vec4 color;
uniform vec3 toLight;
uniform vec3 lightColor;
uniform float ambient;
out vec4 fragColor;
void main() {
    float facing = max(dot(normalize(worldNormal), toLight), 0.0);
    fragColor = vec4(color.rgb * (ambient + lightColor * facing), color.a);
})";

// Positions arrive already in world space, so there is no model matrix. The four locations must
// match the attributes set up in the constructor, and size matters only when points are drawn.
const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 uv;
layout(location = 3) in float size;
uniform mat4 viewProjection;
out vec4 vertexColor;
out vec2 vertexUv;
void main() {
    vertexColor = color;
    vertexUv = uv;
    gl_PointSize = size;
    gl_Position = viewProjection * vec4(position, 1.0);
})";

// A negative uv.x marks plain geometry and skips the texture. For text, the blank texels of a
// glyph are discarded, so only its strokes are painted and what is behind shows between them.
const char* kFlatFragment = R"(#version 330 core
in vec4 vertexColor;
in vec2 vertexUv;
uniform sampler2D glyphs;
out vec4 fragColor;
void main() {
    if (vertexUv.x >= 0.0 && texture(glyphs, vertexUv).r < 0.5) discard;
    fragColor = vertexColor;
})";

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // The shader is deleted before throwing because nobody else holds its name. The log is cut to
    // fit the 1024-byte buffer.
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + text);
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
    const GLuint v = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // An attached shader is only flagged for deletion here and lives as long as the program does,
    // so deleting the program later frees all three.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shader program does not link: ") + text);
    }
    return program;
}

// Gives -1 for a name that is not an active uniform, and the glUniform calls silently ignore that
// location.
GLint Uniform(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

GLuint MakeGlyphTexture() {
    std::vector<uint8_t> texels(static_cast<size_t>(kAtlasWidth * kAtlasHeight), 0);
    // Slot numbers run along the rows: slot 65, the letter A, is in column 1 of row 4, so its cell
    // starts at texel (6, 32). AddCanvas works out its uv coordinates with the same arithmetic, so
    // the two must change together.
    for (int slot = 0; slot < kCellsAcross * kCellsDown; ++slot) {
        const int cellX = (slot % kCellsAcross) * kCellWidth, cellY = (slot / kCellsAcross) * kCellHeight;
        for (int row = 0; row < BitmapFont::kGlyphHeight; ++row)
            for (int column = 0; column < BitmapFont::kGlyphWidth; ++column)
                if (BitmapFont::PixelSet(slot, column, row))
                    texels[static_cast<size_t>((cellY + row) * kAtlasWidth + cellX + column)] = 255;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 texels.data());
    // Nearest sampling keeps texels at either 0 or 1, so the shader's 0.5 threshold gives hard
    // pixel edges and no neighbouring glyph bleeds in.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// True when the bit for the object's layer is set in the camera's mask, which means the object is
// drawn. The range is tested first because shifting a 32-bit value by a negative count or by 32
// and more is undefined.
bool OnCulledLayer(const GameObject& object, const Camera& camera) {
    const int layer = object.layer();
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(camera.cullingMask) >> layer) & 1u) != 0;
}

// Only the first material counts; without one, or when it is null, the object is drawn white.
Color ColorOf(const Renderer& renderer) {
    const auto& materials = renderer.sharedMaterials();
    return !materials.empty() && materials.front() ? materials.front()->color() : Colors::white;
}

// The product of the alphas of the canvas groups above a UI part, up to one that ignores its parents.
float GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // The walk starts at the object itself. Groups of 0.5 and 0.8 give 0.4, but if the nearer one
    // ignores its parents the walk stops after it. A disabled group is skipped together with its
    // ignore switch.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        alpha *= group->alpha;
        if (group->ignoreParentGroups) break;
    }
    return alpha;
}

}  // namespace

SceneRenderer::SceneRenderer() {
    litProgram = Link(kLitVertex, kLitFragment);
    flatProgram = Link(kFlatVertex, kFlatFragment);
    glyphTexture = MakeGlyphTexture();
    glGenVertexArrays(1, &streamVao);
    glGenBuffers(1, &streamVbo);
    // The vertex array object remembers the attribute layout and the buffer bound at each
    // glVertexAttribPointer call, so DrawVertices only has to refill the buffer and bind this
    // object.
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, size)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    for (auto& [key, buffers] : meshes) {
        glDeleteVertexArrays(1, &buffers.vao);
        glDeleteBuffers(1, &buffers.vbo);
        glDeleteBuffers(1, &buffers.ebo);
    }
    glDeleteVertexArrays(1, &streamVao);
    glDeleteBuffers(1, &streamVbo);
    glDeleteTextures(1, &glyphTexture);
    glDeleteProgram(litProgram);
    glDeleteProgram(flatProgram);
}

// ---------------------------------------------------------------- meshes

const SceneRenderer::MeshBuffers* SceneRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->triangles.empty()) return nullptr;
    // Creates an empty entry on first use. Marking it as used comes before the early return, so a
    // mesh that needs no new upload also survives the end of the frame.
    MeshBuffers& buffers = meshes[mesh.get()];
    buffers.used = true;
    // A new mesh at the address of a dead one, or a changed one, is uploaded again.
    if (buffers.vao && buffers.mesh.lock() == mesh && buffers.version == mesh->version()) return &buffers;
    // A changed mesh keeps its GL names and only gets new contents.
    if (!buffers.vao) {
        glGenVertexArrays(1, &buffers.vao);
        glGenBuffers(1, &buffers.vbo);
        glGenBuffers(1, &buffers.ebo);
    }
    buffers.mesh = mesh;
    buffers.version = mesh->version();
    std::vector<float> interleaved;
    interleaved.reserve(mesh->vertices.size() * 6);
    // If the number of normals does not match the vertices, every vertex gets an upward normal, so
    // the mesh is still lit, as if it were a floor.
    const bool hasNormals = mesh->normals.size() == mesh->vertices.size();
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vector3& p = mesh->vertices[i];
        const Vector3 n = hasNormals ? mesh->normals[i] : Vector3(0.0f, 1.0f, 0.0f);
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    std::vector<GLuint> indices;
    indices.reserve(mesh->triangles.size());
    // Steps through whole triangles and ignores one or two left-over indices. A triangle with any
    // index outside the vertex list is dropped entirely, as the GPU would otherwise read outside
    // the vertex buffer.
    for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
        bool valid = true;
        for (size_t k = 0; k < 3; ++k)
            valid = valid && mesh->triangles[t + k] >= 0 && mesh->triangles[t + k] < mesh->vertexCount();
        if (!valid) continue;
        for (size_t k = 0; k < 3; ++k)
            indices.push_back(static_cast<GLuint>(mesh->triangles[t + k]));
    }
    glBindVertexArray(buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array object, so it has to be bound while
    // that object is, and the object is unbound only at the end.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    // Counts only the indices kept. It can be 0 when no triangle was valid, and CollectMesh then
    // skips the mesh.
    buffers.indexCount = static_cast<GLsizei>(indices.size());
    return &buffers;
}

// Runs once per Draw, after the draw calls, because the collected draws hold pointers to these
// buffers. The mark is cleared for the next round, so a mesh that goes uncollected in one Draw is
// freed and uploaded again when it returns.
void SceneRenderer::ForgetUnusedMeshes() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ebo);
        it = meshes.erase(it);
    }
}

void SceneRenderer::CollectMesh(GameObject& object, const std::shared_ptr<Mesh>& mesh, const Color& color,
                                const Camera& camera) {
    // The upload comes before the alpha test, so an object faded to nothing keeps its buffers and
    // can fade back in without a new upload.
    const MeshBuffers* buffers = Upload(mesh);
    if (!buffers || buffers->indexCount == 0 || color.a <= 0.0f) return;
    const Matrix4x4 model = object.transform().localToWorldMatrix();
    // Column 3 of the matrix is the object's origin in world space, so the transparent meshes are
    // sorted by their origins and not by their nearest surface.
    const float distance = glm::length(Vector3(model[3]) - camera.transform().position());
    (color.a < 1.0f ? transparent : opaque).push_back(MeshDraw{buffers, model, color, distance});
}

// ---------------------------------------------------------------- lines, particles, canvases

void SceneRenderer::AddLine(const LineRenderer& line, const Camera& camera) {
    // Builds a ribbon of one flat quad per segment, each turned towards the camera. That makes the
    // vertices valid for this camera only, so they are rebuilt for each Draw.
    const int count = line.positionCount();
    if (count < 2) return;
    const Vector3 eye = camera.transform().position();
    // A loop has one more segment, from the last point back to the first.
    const int segments = line.loop ? count : count - 1;
    for (int s = 0; s < segments; ++s) {
        const int i = s, j = (s + 1) % count;
        // Position along the line from 0 to 1, counted by points and not by length: four points
        // give 0, 1/3, 2/3 and 1.
        const float ti = static_cast<float>(i) / static_cast<float>(count - 1);
        // The closing segment of a loop ends at point 0, which would give 0 and make colour and
        // width run back to the start. With 1 at both ends it keeps the end values.
        const float tj = line.loop && j == 0 ? 1.0f : static_cast<float>(j) / static_cast<float>(count - 1);
        const Vector3 a = line.WorldPosition(i), b = line.WorldPosition(j);
        // The cross product is perpendicular to both the segment and the line of sight to its
        // middle, so the quad shows its full width. It vanishes when the two points coincide or
        // the segment points straight at the eye, and normalizing it would then divide by zero.
        Vector3 side = Cross(b - a, 0.5f * (a + b) - eye);
        if (glm::length(side) < 1e-9f) continue;
        side = glm::normalize(side);
        const Vector3 sa = side * (0.5f * line.WidthAt(ti)), sb = side * (0.5f * line.WidthAt(tj));
        const Color ca = glm::mix(line.startColor, line.endColor, ti),
                    cb = glm::mix(line.startColor, line.endColor, tj);
        const Vertex quad[6] = {{a - sa, ca, Vector2(-1.0f), 1.0f}, {a + sa, ca, Vector2(-1.0f), 1.0f},
                                {b + sb, cb, Vector2(-1.0f), 1.0f}, {a - sa, ca, Vector2(-1.0f), 1.0f},
                                {b + sb, cb, Vector2(-1.0f), 1.0f}, {b - sb, cb, Vector2(-1.0f), 1.0f}};
        lineVertices.insert(lineVertices.end(), std::begin(quad), std::end(quad));
    }
}

void SceneRenderer::AddParticles(const ParticleSystem& system, const Camera& camera, int height) {
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    // Pixels covered by one world unit at distance 1. With a height of 1080 and a 90 degree field
    // of view this is 540, so a particle of size 0.1 at depth 10 becomes 5.4 pixels wide.
    const float focal = static_cast<float>(height) / (2.0f * std::tan(camera.fieldOfView * 0.5f * Deg2Rad));
    for (const auto& particle : system.particles()) {
        const float depth = Dot(particle.position - eye, forward);
        // Depth is measured along the view direction. Particles behind the near plane are left out
        // before the division below, which would give a negative or huge size.
        if (depth <= camera.nearClipPlane) continue;
        // The lower limit keeps distant particles visible as one pixel, and the upper one stops
        // near ones from filling the view.
        const float size = std::clamp(system.main.startSize * focal / depth, 1.0f, 64.0f);
        pointVertices.push_back(Vertex{particle.position, system.main.startColor, Vector2(-1.0f), size});
    }
}

void SceneRenderer::AddQuad(const Matrix4x4& toWorld, const Vector2& min, const Vector2& max,
                            const Color& color, const Vector2& uvMin, const Vector2& uvMax) {
    const auto at = [&](float x, float y) { return Vector3(toWorld * Vector4(x, y, 0.0f, 1.0f)); };
    // The corners go round from the lower left. The lower edge takes uvMax.y because v grows
    // downwards in the glyph texture, whose first row is a glyph's top, while y grows upwards on
    // the canvas.
    const Vertex corners[4] = {{at(min.x, min.y), color, Vector2(uvMin.x, uvMax.y), 1.0f},
                               {at(max.x, min.y), color, Vector2(uvMax.x, uvMax.y), 1.0f},
                               {at(max.x, max.y), color, Vector2(uvMax.x, uvMin.y), 1.0f},
                               {at(min.x, max.y), color, Vector2(uvMin.x, uvMin.y), 1.0f}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (int k : {0, 1, 2, 0, 2, 3})
        uiVertices.push_back(corners[k]);
}

namespace {

struct TextLine {
    std::vector<int> slots;
};

// Breaks the text at its line ends and, when it wraps, before a word that would cross `width`.
std::vector<TextLine> LayOut(const std::vector<int>& slots, float advance, float width, bool wrap) {
    // Starting with one line means that lines.back() exists from the first slot on, and an empty
    // text gives one empty line.
    std::vector<TextLine> lines(1);
    const int newline = static_cast<int>('\n');
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] == newline) {
            lines.emplace_back();
            continue;
        }
        lines.back().slots.push_back(slots[i]);
        if (!wrap || static_cast<float>(lines.back().slots.size()) * advance <= width) continue;
        // Move the current word to a new line (a word longer than the width stays where it is).
        auto& current = lines.back().slots;
        const auto space = std::find(current.rbegin(), current.rend(), static_cast<int>(' '));
        // Without a space there is nowhere to break, so the line runs past the width and is tested
        // again with each further character.
        if (space == current.rend()) continue;
        // base() of the reverse iterator points just after the space. If the space itself caused
        // the overflow, this is the end and the new line starts empty.
        const auto cut = space.base();
        TextLine next{std::vector<int>(cut, current.end())};
        // Removes the space along with the moved word, so it counts in neither line's width. This
        // must come after the copy above and before the push below, which may move the lines and
        // leave the reference dangling.
        current.erase(cut - 1, current.end());
        lines.push_back(std::move(next));
    }
    return lines;
}

}  // namespace

void SceneRenderer::AddCanvas(const Canvas& canvas) {
    for (Graphic* graphic : canvas.gameObject().GetComponentsInChildren<Graphic>()) {
        if (!graphic->enabled()) continue;
        GameObject& object = graphic->gameObject();
        const RectTransform* rectTransform = object.GetComponent<RectTransform>();
        if (!rectTransform) continue;
        const Rect rect = rectTransform->rect();
        const Matrix4x4 toWorld = object.transform().localToWorldMatrix();
        Color color = graphic->color;
        // Alpha is settled before the kind of graphic is known, so images and texts fade with
        // their groups alike, and invisible ones produce no vertices.
        color.a *= GroupAlpha(object);
        if (color.a <= 0.0f) continue;
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            // A filled image is cut at its right edge: with a fill of 0.25, a rectangle 200 wide
            // is drawn 50 wide from the left. Other image types take the whole rectangle.
            const float fill =
                image->type == Image::Type::Filled ? std::clamp(image->fillAmount(), 0.0f, 1.0f) : 1.0f;
            if (fill <= 0.0f) continue;
            AddQuad(toWorld, Vector2(rect.x, rect.y),
                    Vector2(rect.x + rect.width * fill, rect.y + rect.height), color);
            continue;
        }
        const auto* text = dynamic_cast<const Text*>(graphic);
        if (!text || text->text.empty() || text->fontSize <= 0) continue;
        // The font size is in the canvas's units; a text never stands taller than its rectangle
        // (canvases sized in metres keep their fonts' default sizes).
        const float lineSize = rect.height > 0.0f ? std::min(static_cast<float>(text->fontSize), rect.height)
                                                  : static_cast<float>(text->fontSize);
        // A line is nine font pixels high: the seven of the glyph and one blank above and below. A
        // font size of 18 gives a pixel of 2, an advance of 12 and glyphs of 10 x 14.
        const float pixel = lineSize / (kCellHeight + 1);
        const float advance = pixel * kCellWidth, lineHeight = pixel * (kCellHeight + 1);
        // Tags are removed before the layout, so they take up no width and do not affect where
        // lines break.
        const std::string shown =
            text->supportRichText ? BitmapFont::WithoutRichTextTags(text->text) : text->text;
        auto lines = LayOut(BitmapFont::Slots(shown), advance, rect.width,
                            text->horizontalOverflow == HorizontalWrapMode::Wrap);
        if (text->verticalOverflow == VerticalWrapMode::Truncate) {
            // Only whole lines are kept: a height of 50 with lines of 18 leaves two. A rectangle
            // without height keeps none.
            const auto fit = static_cast<size_t>(std::max(0.0f, std::floor(rect.height / lineHeight)));
            if (lines.size() > fit) lines.resize(fit);
        }
        // The alignment value is read as a 3 x 3 grid, row by row from the upper left, so 4 is the
        // centre: column 1, row 1. This relies on the numeric order of the enum.
        const int column = static_cast<int>(text->alignment) % 3, row = static_cast<int>(text->alignment) / 3;
        const float blockHeight = lineHeight * static_cast<float>(lines.size());
        float top = rect.y + rect.height;  // upper rows
        // Centres the whole block: in a rectangle of height 100 starting at 0, a block of 40 has
        // its top at 70 and its bottom at 30.
        if (row == 1) top = rect.y + 0.5f * (rect.height + blockHeight);
        if (row == 2) top = rect.y + blockHeight;
        for (size_t l = 0; l < lines.size(); ++l) {
            const float lineWidth = advance * static_cast<float>(lines[l].slots.size());
            float x = rect.x;
            if (column == 1) x = rect.x + 0.5f * (rect.width - lineWidth);
            if (column == 2) x = rect.x + rect.width - lineWidth;
            const float y = top - lineHeight * static_cast<float>(l + 1);
            for (int slot : lines[l].slots) {
                // A space only moves the pen on, which saves a quad that would be discarded
                // entirely.
                if (slot != static_cast<int>(' ')) {
                    const float u = static_cast<float>((slot % kCellsAcross) * kCellWidth) / kAtlasWidth;
                    const float v = static_cast<float>((slot / kCellsAcross) * kCellHeight) / kAtlasHeight;
                    // The cell's blank column and row are left out. The letter A, slot 65, spans u
                    // from 6/96 to 11/96 and v from 32/64 to 39/64.
                    const Vector2 uvMin(u, v),
                        uvMax(u + static_cast<float>(BitmapFont::kGlyphWidth) / kAtlasWidth,
                              v + static_cast<float>(BitmapFont::kGlyphHeight) / kAtlasHeight);
                    // The quad starts one pixel above the line's bottom and ends at the eighth, so
                    // it is exactly seven pixels high and the glyph is not stretched.
                    AddQuad(toWorld, Vector2(x, y + pixel),
                            Vector2(x + pixel * BitmapFont::kGlyphWidth, y + pixel * 8.0f), color, uvMin,
                            uvMax);
                }
                x += advance;
            }
        }
    }
}

// ---------------------------------------------------------------- the frame

void SceneRenderer::Collect(const World& world, const Camera& camera) {
    // The lists belong to the renderer and are refilled for each Draw. Clearing keeps their
    // memory, so steady scenes rarely allocate.
    opaque.clear();
    transparent.clear();
    lineVertices.clear();
    pointVertices.clear();
    uiVertices.clear();
    light = Light{};
    bool lightFound = false;
    std::vector<const Canvas*> canvases;
    // Only objects active in the hierarchy: nothing under a hidden root is drawn.
    world.ForEachObject(
        [&](GameObject& object) {
            // The first enabled light found is the only one used. Lights and canvases are handled
            // before the layer test below, so the camera's mask does not remove them.
            if (!lightFound)
                if (const auto* sun = object.GetComponent<engine::Light>(); sun && sun->enabled()) {
                    lightFound = true;
                    // The light shines along its forward axis, so the direction towards it, which
                    // the shader needs, is the opposite.
                    light.toLight = -object.transform().forward();
                    light.color = Vector3(sun->color) * (kDiffuse * sun->intensity);
                    light.ambient = kAmbient;
                }
            if (const auto* canvas = object.GetComponent<Canvas>();
                canvas && canvas->enabled() && canvas->renderMode == RenderMode::WorldSpace)
                canvases.push_back(canvas);
            if (!OnCulledLayer(object, camera)) return;
            if (const auto* renderer = object.GetComponent<MeshRenderer>(); renderer && renderer->enabled())
                if (const auto* filter = object.GetComponent<MeshFilter>())
                    CollectMesh(object, filter->sharedMesh, ColorOf(*renderer), camera);
            if (const auto* skinned = object.GetComponent<SkinnedMeshRenderer>();
                skinned && skinned->enabled())
                CollectMesh(object, skinned->sharedMesh, ColorOf(*skinned), camera);
            if (const auto* line = object.GetComponent<LineRenderer>(); line && line->enabled())
                AddLine(*line, camera);
            if (const auto* particles = object.GetComponent<ParticleSystem>();
                particles && particles->enabled())
                AddParticles(*particles, camera, frameHeight);
        },
        false);
    // UI quads do not write depth, so later ones paint over earlier ones and this order decides
    // what is on top. The stable sort keeps canvases of equal order as they were visited.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* canvas : canvases)
        AddCanvas(*canvas);
    // Farthest first, because blending mixes each surface with what has already been drawn behind
    // it.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
}

void SceneRenderer::DrawMeshes(const std::vector<MeshDraw>& draws, const Matrix4x4& viewProjection,
                               const Light& lighting) {
    if (draws.empty()) return;
    glUseProgram(litProgram);
    glUniformMatrix4fv(Uniform(litProgram, "viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(Uniform(litProgram, "toLight"), 1, glm::value_ptr(lighting.toLight));
    glUniform3fv(Uniform(litProgram, "lightColor"), 1, glm::value_ptr(lighting.color));
    glUniform1f(Uniform(litProgram, "ambient"), lighting.ambient);
    // Looked up once before the loop, as these three change with every mesh while the values above
    // hold for the whole list.
    const GLint model = Uniform(litProgram, "model"), normals = Uniform(litProgram, "normalMatrix"),
                color = Uniform(litProgram, "color");
    for (const MeshDraw& draw : draws) {
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling:
        // stretching x by 2 turns the normal (1, 1, 0) into (0.5, 1, 0). Its length does not
        // matter, since the fragment shader normalizes it.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(draw.model));
        glUniformMatrix3fv(normals, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(color, 1, glm::value_ptr(draw.color));
        glBindVertexArray(draw.buffers->vao);
        glDrawElements(GL_TRIANGLES, draw.buffers->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

void SceneRenderer::DrawVertices(const std::vector<Vertex>& vertices, GLenum mode,
                                 const Matrix4x4& viewProjection) {
    if (vertices.empty()) return;
    glUseProgram(flatProgram);
    glUniformMatrix4fv(Uniform(flatProgram, "viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    glUniform1i(Uniform(flatProgram, "glyphs"), 0);
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    // Each call replaces the whole contents, so lines, particles and UI can use the same buffer
    // one after the other within a frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

void SceneRenderer::Draw(const World& world, Camera& camera, int width, int height) {
    // Must be set before Collect, which passes it to AddParticles to turn particle sizes into
    // pixels.
    frameHeight = height;
    glViewport(0, 0, width, height);
    const Color background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    // Clearing obeys the depth mask, so with writing switched off the old depth values would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Collect(world, camera);
    const Matrix4x4 viewProjection = ViewProjection(camera);

    // Solid meshes and lines go first with depth writing on, which lets the blended parts that
    // follow be hidden behind them.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // solid meshes are drawn from both sides
    glDisable(GL_BLEND);
    DrawMeshes(opaque, viewProjection, light);
    DrawVertices(lineVertices, GL_TRIANGLES, viewProjection);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended parts are still tested against the solids' depth but leave no depth themselves, so
    // one see-through surface does not cut out another drawn after it.
    glDepthMask(GL_FALSE);
    // A see-through solid shows its near side only. Meshes wind counter-clockwise seen from outside
    // in the engine's left-handed space, which is clockwise on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    DrawMeshes(transparent, viewProjection, light);
    // Canvas quads can be seen from either side, so culling must not stay on for them.
    glDisable(GL_CULL_FACE);
    // Without this, OpenGL ignores gl_PointSize and gives all particles the same fixed size.
    glEnable(GL_PROGRAM_POINT_SIZE);
    DrawVertices(pointVertices, GL_POINTS, viewProjection);
    // The UI comes last, so it covers see-through meshes and particles even where they are nearer;
    // only solids in front hide it.
    DrawVertices(uiVertices, GL_TRIANGLES, viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    ForgetUnusedMeshes();
}

}  // namespace engine
