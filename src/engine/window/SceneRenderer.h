#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/Math.h"
#include "engine/render/Color.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class LineRenderer;
class Mesh;
class ParticleSystem;
class World;

// Draws a world through a camera with OpenGL 3.3: meshes lit by one directional light, lines,
// particles and world-space canvases. It needs a current context; it only reads the scene.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the frame into the current framebuffer of the given size.
    void Draw(const World& world, Camera& camera, int width, int height);

    // Meshes with buffers on the card (for tests and benchmarks).
    size_t uploadedMeshCount() const { return meshes.size(); }

    struct Vertex {
        Vector3 position;
        Color color;
        Vector2 uv;
        float size;
    };

private:
    struct MeshBuffers {
        std::weak_ptr<Mesh> mesh;
        uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        bool used = false;
    };
    struct MeshDraw {
        const MeshBuffers* buffers;
        Matrix4x4 model;
        Color color;
        float distance;
    };
    struct Light {
        Vector3 toLight{0.0f, 1.0f, 0.0f};
        Vector3 color{0.0f};
        float ambient = 1.0f;
    };

    const MeshBuffers* Upload(const std::shared_ptr<Mesh>& mesh);
    void Collect(const World& world, const Camera& camera);
    void CollectMesh(GameObject& object, const std::shared_ptr<Mesh>& mesh, const Color& color,
                     const Camera& camera);
    void AddLine(const LineRenderer& line, const Camera& camera);
    void AddParticles(const ParticleSystem& system, const Camera& camera, int height);
    void AddCanvas(const Canvas& canvas);
    void AddQuad(const Matrix4x4& toWorld, const Vector2& min, const Vector2& max, const Color& color,
                 const Vector2& uvMin = Vector2(-1.0f), const Vector2& uvMax = Vector2(-1.0f));
    void DrawMeshes(const std::vector<MeshDraw>& draws, const Matrix4x4& viewProjection, const Light& light);
    void DrawVertices(const std::vector<Vertex>& vertices, GLenum mode, const Matrix4x4& viewProjection);
    void ForgetUnusedMeshes();

    GLuint litProgram = 0;
    GLuint flatProgram = 0;
    GLuint streamVao = 0, streamVbo = 0;
    GLuint glyphTexture = 0;
    std::unordered_map<const Mesh*, MeshBuffers> meshes;

    std::vector<MeshDraw> opaque, transparent;
    // UI quads: a negative u marks a solid quad, others sample the glyph texture.
    std::vector<Vertex> lineVertices, pointVertices, uiVertices;
    Light light;
    int frameHeight = 0;
};

}  // namespace engine
