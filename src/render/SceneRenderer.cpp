#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "render/ShaderSources.h"
#include "render/ScreenDamage.h"
#include "platform/math/Mathf.h"
#include "platform/render/BlobShadowPlanner.h"
#include "platform/render/Camera.h"
#include "platform/render/ComponentRegistry.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace app {

using namespace platform;

namespace {

// The solid pass is handed to the driver in this many parts, each flushed. The software renderer
// (llvmpipe) fills pixels only for commands that were flushed: its drawing threads then fill the
// first parts while this thread is still setting up the triangles of the rest, instead of
// starting on the whole frame at its end. Each flush costs the drawing threads a reload of the
// tiles; four parts were the best of 1 to 12 for the busiest level at 1080 × 1920. On a GPU a
// flush is cheap. In a browser page the commands go to the browser's GPU process, which draws them
// while the page goes on, and there each flush is a submission of its own that the browser's
// software renderer (SwiftShader) finishes before the next: at 540 × 960 the flushes cost a third
// of the frame rate. There the pass goes in one part, unflushed.
#ifdef __EMSCRIPTEN__
constexpr std::size_t SOLID_PASS_PARTS = 1;
#else
constexpr std::size_t SOLID_PASS_PARTS = 4;
#endif

// GPU copies not drawn for this many frames are freed (about five seconds at 60 frames a second).
constexpr std::int64_t UNUSED_FRAMES_BEFORE_FREE = 300;

const std::shared_ptr<Mesh>& UnitCube() {
    static const std::shared_ptr<Mesh> cube = MeshFactory::Box();
    return cube;
}

}  // namespace

struct SceneRenderer::FrameState {
    const Camera* camera = nullptr;
    Matrix4x4 worldToCamera;
    Matrix4x4 viewProjection;
    Vector3 cameraPosition, cameraRight, cameraUp, cameraForward;
    float tanHalfX = 1, tanHalfY = 1;
    Vector3 lightDirection{0, -1, 0};
    Vector3 lightColor{1, 1, 1};
    Vector3 ambient{0.4f, 0.4f, 0.4f};
    float shadowOpacity = 0.4f;
    Color background;

    // True when a sphere around the box can be seen at all (a cheap, generous test).
    bool InView(const Bounds& b) const {
        const Vector3 c = worldToCamera.MultiplyPoint3x4(b.Center());
        const float r = b.Extents().Magnitude();
        if (c.z + r < camera->NearClipPlane || c.z - r > camera->FarClipPlane) return false;
        const float slackX = r * std::sqrt(1 + tanHalfX * tanHalfX),
                    slackY = r * std::sqrt(1 + tanHalfY * tanHalfY);
        return std::fabs(c.x) <= c.z * tanHalfX + slackX && std::fabs(c.y) <= c.z * tanHalfY + slackY;
    }
};

SceneRenderer::SceneRenderer()
    : mSprite(std::make_unique<GlShader>("sprite", ShaderSources::SPRITE_VERTEX,
                                         ShaderSources::SPRITE_FRAGMENT)) {}

SceneRenderer::~SceneRenderer() {
    if (mInstanceBuffer != 0) glDeleteBuffers(1, &mInstanceBuffer);
}

bool SceneRenderer::IsReady() {
    // The plain variant stands for all: they share their source, so one that builds says they do.
    return mSprite->IsValid() && LitVariant(false, false, false, false).program->IsValid();
}

SceneRenderer::Lit& SceneRenderer::LitVariant(bool textured, bool glossy, bool vertexMaterial, bool instanced) {
    Lit& lit = mLit[vertexMaterial ? 8 : (textured ? 1 : 0) + (glossy ? 2 : 0) + (instanced ? 4 : 0)];
    if (!lit.program) {
        // Built on first use: most frames need only a few of the variants.
        lit.program = std::make_unique<GlShader>(
            "lit", ShaderSources::LIT_VERTEX, ShaderSources::LIT_FRAGMENT,
            ShaderSources::LitDefines(textured && !vertexMaterial, glossy && !vertexMaterial, vertexMaterial,
                                      instanced && !vertexMaterial));
        lit.program->Use();
        lit.program->Set("uBaseMap", 0);
    }
    return lit;
}

// The variant for a material, in use and with this frame's light and camera set.
GlShader& SceneRenderer::UseLit(const FrameState& frame, const Material& material, bool vertexMaterial,
                               bool instanced) {
    const bool textured = material.BaseMap() != nullptr;
    const bool glossy = material.GetFloat(Material::SMOOTHNESS) > ShaderSources::GLOSSY_SMOOTHNESS;
    Lit& lit = LitVariant(textured, glossy, vertexMaterial, instanced);
    GlShader& program = *lit.program;
    if (&program != mLitInUse) {
        program.Use();
        mLitInUse = &program;
    }
    if (lit.frame != mFrame) {
        lit.frame = mFrame;
        program.Set("uViewProjection", frame.viewProjection);
        program.Set("uLightDirection", frame.lightDirection);
        program.Set("uLightColor", frame.lightColor);
        program.Set("uAmbient", frame.ambient);
        program.Set("uCameraPosition", frame.cameraPosition);
    }
    return program;
}

RenderStats SceneRenderer::Render(Engine& engine, const ViewportRect& area, bool wholeTarget) {
    Prepare(engine, area, nullptr);
    return DrawPrepared(area, wholeTarget, nullptr);
}

void SceneRenderer::Prepare(Engine& engine, const ViewportRect& area, ScreenDamage* damage) {
    // Not noted: the next frame noted must be drawn whole.
    if (!damage) mTracker.Forget();
    ++mFrame;
    mStats = {};
    const int width = area.Width, height = area.Height;
    const Camera* camera = Camera::Main(engine);
    mPrepared = std::make_unique<FrameState>();
    FrameState& frame = *mPrepared;
    frame.background = camera ? camera->BackgroundColor : Color{0.1f, 0.1f, 0.1f, 1};
    if (!camera || !IsReady()) {
        // Only the background: its colour and the screen's size are all the picture depends on.
        if (damage) {
            mTracker.Begin(Matrix4x4::Identity(), {frame.background.r, frame.background.g, frame.background.b,
                                                    static_cast<float>(width), static_cast<float>(height), -1.0f},
                           *damage);
            mTracker.End();
        }
        return;
    }

    frame.camera = camera;
    frame.worldToCamera = camera->WorldToCameraMatrix();
    // Drawn at the framebuffer's own shape, which is the screen's in the game.
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    frame.viewProjection =
        Matrix4x4::Perspective(camera->FieldOfView, aspect, camera->NearClipPlane, camera->FarClipPlane) *
        frame.worldToCamera;
    const Transform& ct = camera->GetTransform();
    frame.cameraPosition = ct.Position();
    frame.cameraRight = ct.Right();
    frame.cameraUp = ct.Up();
    frame.cameraForward = ct.Forward();
    frame.tanHalfY = std::tan(camera->FieldOfView * Mathf::DEG2RAD * 0.5f);
    frame.tanHalfX = frame.tanHalfY * aspect;
    if (const Light* light = Light::Main(engine)) {
        frame.lightDirection = light->Direction();
        frame.lightColor =
            Vector3{light->LightColor.r, light->LightColor.g, light->LightColor.b} * light->Intensity;
    } else {
        frame.lightDirection = Quaternion::Euler(50, -30, 0) * Vector3::Forward();
    }
    const RenderSettings defaults;
    const RenderSettings* settings = engine.FindService<RenderSettings>();
    if (!settings) settings = &defaults;
    frame.ambient = {settings->AmbientLight.r, settings->AmbientLight.g, settings->AmbientLight.b};
    frame.shadowOpacity = settings->ShadowOpacity;

    mVisible.clear();
    if (const auto* registry = engine.FindService<ComponentRegistry<Renderer>>())
        for (const Renderer* r : registry->Items())
            if (r->IsVisible()) mVisible.push_back(r);
    mSingles.clear();
    if (mStaticBatching) {
        const int rebuilds = mStatic.Rebuilds();
        mStatic.Update(mVisible, mSingles);
        mStats.BatchesRebuilt = mStatic.Rebuilds() - rebuilds;
    } else {
        mSingles = mVisible;
    }
    mShadows = BlobShadowPlanner::Plan(mVisible, frame.shadowOpacity);
    CollectParticles(engine, frame);
    if (damage) NoteChanges(frame, width, height, *damage);
}

RenderStats SceneRenderer::DrawPrepared(const ViewportRect& area, bool wholeTarget, const ScreenDamage::Rect* part) {
    if (!mPrepared) return mStats;
    const FrameState& frame = *mPrepared;
    Clear(area, wholeTarget, frame.background, part);
    if (!frame.camera) return mStats;
    mPart = {};
    if (part) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.X + part->x0, area.Y + part->y0, part->x1 - part->x0, part->y1 - part->y0);
        const float w = static_cast<float>(area.Width), h = static_cast<float>(area.Height);
        mPart = {static_cast<float>(part->x0) / w * 2 - 1, static_cast<float>(part->y0) / h * 2 - 1,
                 static_cast<float>(part->x1) / w * 2 - 1, static_cast<float>(part->y1) / h * 2 - 1};
        mInPart = true;
    } else {
        mInPart = false;
    }
    std::vector<Pending> transparent;
    DrawOpaque(frame, transparent);
    DrawShadows(frame);
    DrawTransparent(frame, transparent);
    DrawParticles(frame);

    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glUseProgram(0);
    mLitInUse = nullptr;
    if (mFrame % 60 == 0) {
        mMeshes.Sweep(mFrame, UNUSED_FRAMES_BEFORE_FREE);
        mTextures.Sweep(mFrame, UNUSED_FRAMES_BEFORE_FREE);
    }
    return mStats;
}

void SceneRenderer::Clear(const ViewportRect& area, bool wholeTarget, const Color& color,
                          const ScreenDamage::Rect* part) {
    glViewport(area.X, area.Y, area.Width, area.Height);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClearStencil(0);
    // Only the game's area (or the part drawn again): the bars beside it stay as they are. The
    // stencil (unused) is cleared with the depth, and the scissor is left off when the area is the
    // whole target: the software renderer then clears in its drawing threads, tile by tile, instead
    // of filling the buffers word by word (keeping the stencil bits) on the main thread.
    if (part) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.X + part->x0, area.Y + part->y0, part->x1 - part->x0, part->y1 - part->y0);
    } else if (!wholeTarget) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.X, area.Y, area.Width, area.Height);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// In view and, while a part is drawn, touching it (its box on the screen, generously: a piece cut
// away here would leave a hole, one drawn for nothing costs only its triangles).
bool SceneRenderer::InPart(const FrameState& frame, const Bounds& bounds) const {
    if (!frame.InView(bounds)) return false;
    if (!mInPart) return true;
    float ndc[4];
    switch (SceneChangeTracker::OnScreen(frame.viewProjection, bounds, ndc)) {
        case SceneChangeTracker::Reach::Nowhere:
            return false;
        case SceneChangeTracker::Reach::Anywhere:
            return true;
        case SceneChangeTracker::Reach::Box:
            break;
    }
    constexpr float slack = 0.01f;
    return ndc[0] <= mPart[2] + slack && ndc[2] >= mPart[0] - slack && ndc[1] <= mPart[3] + slack &&
           ndc[3] >= mPart[1] - slack;
}

// Every renderer, shadow and particle is an item of the tracker (SceneChangeTracker).
void SceneRenderer::NoteChanges(const FrameState& frame, int width, int height, ScreenDamage& damage) {
    using Tracker = SceneChangeTracker;
    std::vector<float> globals(frame.viewProjection.m.begin(), frame.viewProjection.m.end());
    for (const Vector3& v : {frame.cameraPosition, frame.lightDirection, frame.lightColor, frame.ambient})
        globals.insert(globals.end(), {v.x, v.y, v.z});
    globals.insert(globals.end(), {frame.background.r, frame.background.g, frame.background.b, frame.shadowOpacity,
                                   static_cast<float>(width), static_cast<float>(height)});
    mTracker.Begin(frame.viewProjection, globals, damage);

    Tracker::Signature signature;
    for (const Renderer* r : mVisible) {
        signature.clear();
        const Mesh& mesh = *r->DrawnMesh();
        for (float v : r->GetTransform().LocalToWorldMatrix().m) Tracker::Put(signature, v);
        Tracker::Put(signature, static_cast<std::uint64_t>(mesh.Id()));
        signature.push_back(mesh.Version());
        Bounds bounds = r->WorldBounds();
        if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(r)) {
            signature.push_back(skinned->WeightsVersion());
            // A blend shape may push vertices past the mesh's own box: grown by the most each can move.
            float reach = 0;
            const auto& weights = skinned->BlendShapeWeights();
            for (int i = 0; i < mesh.BlendShapeCount() && i < static_cast<int>(weights.size()); ++i) {
                float most = 0;
                for (const Vector3& d : mesh.GetBlendShape(i).DeltaPositions) most = std::max(most, d.Magnitude());
                reach += most * std::fabs(weights[static_cast<std::size_t>(i)]) / 100.0f;
            }
            if (reach > 0) {
                const Vector3 scale = r->GetTransform().LossyScale();
                const float grow = reach * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z), 1.0f});
                bounds = {bounds.Min - Vector3{grow, grow, grow}, bounds.Max + Vector3{grow, grow, grow}};
            }
        }
        for (int sub = 0; sub < std::max(mesh.SubMeshCount(), 1); ++sub) {
            const Material* m = r->MaterialForSubMesh(sub);
            if (!m) {
                signature.push_back(0);
                continue;
            }
            const Color c = m->BaseColor();
            for (float v : {c.r, c.g, c.b, c.a, m->GetFloat(Material::SMOOTHNESS), m->GetFloat(Material::UNLIT)})
                Tracker::Put(signature, v);
            if (const platform::Texture* texture = m->BaseMap().get()) {
                Tracker::Put(signature, static_cast<std::uint64_t>(texture->Id()));
                signature.push_back(texture->Version());
            }
        }
        mTracker.Item(static_cast<std::uint64_t>(r->RendererId()), signature, bounds);
    }
    constexpr std::uint64_t SHADOW = 1ULL << 63, PARTICLE = 1ULL << 62;
    for (std::size_t i = 0; i < mShadows.size(); ++i) {
        const BlobShadow& s = mShadows[i];
        signature.clear();
        for (float v : {s.Center.x, s.Center.y, s.Center.z, s.Radius, s.Opacity}) Tracker::Put(signature, v);
        const Vector3 reach{s.Radius, 0.05f, s.Radius};
        mTracker.Item(SHADOW | i, signature, {s.Center - reach, s.Center + reach});
    }
    for (std::size_t i = 0; i < mSprites.size(); ++i) {
        const Sprite& p = mSprites[i];
        signature.clear();
        for (float v : {p.position.x, p.position.y, p.position.z, p.size.x, p.size.y, p.size.z, p.rotation.x,
                        p.rotation.y, p.rotation.z, p.color.r, p.color.g, p.color.b, p.color.a})
            Tracker::Put(signature, v);
        signature.push_back(p.cube ? 1 : 0);
        // A sprite's corners and a turned cube's stay within its size of its centre.
        const float r = p.size.Magnitude();
        mTracker.Item(PARTICLE | i, signature, {p.position - Vector3{r, r, r}, p.position + Vector3{r, r, r}});
    }
    mTracker.End();
}

// Solid pieces go near to far (by their centres): the depth test then turns away the hidden
// pixels of what lies behind before they are shaded (the ground under the track, the track
// behind the doll).
void SceneRenderer::DrawOpaque(const FrameState& frame, std::vector<Pending>& transparent) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    mOpaque.clear();
    for (const StaticBatch* batch : mStatic.Batches()) {
        if (!mStaticBatching || !InPart(frame, batch->bounds)) continue;
        mStats.Renderers += batch->members;
        mOpaque.push_back({nullptr, 0, Vector3::Distance(batch->bounds.Center(), frame.cameraPosition), batch});
    }
    mGroups.clear();
    for (const Renderer* r : mSingles) {
        const Bounds bounds = r->WorldBounds();
        if (!InPart(frame, bounds)) continue;
        ++mStats.Renderers;
        const float distance = Vector3::Distance(bounds.Center(), frame.cameraPosition);
        for (int s = 0; s < std::max(r->DrawnMesh()->SubMeshCount(), 1); ++s) {
            const Material* m = r->MaterialForSubMesh(s);
            if (m && m->IsTransparent()) {
                transparent.push_back({r, s, distance});
            } else if (s == 0 && r->DrawnMesh()->SubMeshCount() <= 1) {
                CollectOpaque(*r, distance);
            } else {
                mOpaque.push_back({r, s, distance});
            }
        }
    }
    for (std::size_t g = 0; g < mGroups.size(); ++g) {
        const InstanceGroup& group = mGroups[g];
        if (group.members.size() == 1) {
            mOpaque.push_back({group.members.front(), 0, group.distance});
        } else {
            mOpaque.push_back({nullptr, 0, group.distance, nullptr, static_cast<int>(g)});
        }
    }
    std::stable_sort(mOpaque.begin(), mOpaque.end(),
                     [](const Pending& a, const Pending& b) { return a.distance < b.distance; });
    std::size_t part = 1;
    for (std::size_t i = 0; i < mOpaque.size(); ++i) {
        const Pending& p = mOpaque[i];
        if (p.batch) {
            DrawBatch(frame, *p.batch);
        } else if (p.group >= 0) {
            DrawGroup(frame, mGroups[static_cast<std::size_t>(p.group)]);
        } else {
            DrawSubMesh(frame, *p.renderer, p.subMesh);
        }
        if (SOLID_PASS_PARTS > 1 && !mInPart && (i + 1) * SOLID_PASS_PARTS >= part * mOpaque.size()) {
            glFlush();
            ++part;
        }
    }
}

// A solid single-piece renderer joins the group of the others with its mesh and look (drawn at
// the distance of the nearest); skinned ones and, with instancing off, all stay on their own.
void SceneRenderer::CollectOpaque(const Renderer& renderer, float distance) {
    const Material* m = renderer.MaterialForSubMesh(0);
    const bool mirrored = renderer.GetTransform().LocalToWorldMatrix().Determinant3x3() < 0;
    if (mInstancing && m && !dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
        for (InstanceGroup& group : mGroups) {
            const Renderer& other = *group.members.front();
            const Material* o = other.MaterialForSubMesh(0);
            if (group.mirrored != mirrored || other.DrawnMesh() != renderer.DrawnMesh() || !o ||
                dynamic_cast<const SkinnedMeshRenderer*>(&other))
                continue;
            if (o != m && (o->BaseMap() != m->BaseMap() || o->BaseColor() != m->BaseColor() ||
                           o->GetFloat(Material::SMOOTHNESS) != m->GetFloat(Material::SMOOTHNESS) ||
                           o->GetFloat(Material::UNLIT) != m->GetFloat(Material::UNLIT)))
                continue;
            group.members.push_back(&renderer);
            group.distance = std::min(group.distance, distance);
            return;
        }
    }
    mGroups.push_back({{&renderer}, distance, mirrored});
}

void SceneRenderer::DrawSubMesh(const FrameState& frame, const Renderer& renderer, int subMesh) {
    const Mesh& mesh = *renderer.DrawnMesh();
    const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer);
    const GpuMesh& gpu = skinned ? mMeshes.GetSkinned(*skinned, mFrame) : mMeshes.Get(mesh, mFrame);
    if (subMesh >= static_cast<int>(gpu.subMeshes.size())) return;
    static const Material white;
    const Material* m = renderer.MaterialForSubMesh(subMesh);
    if (!m) m = &white;
    const Matrix4x4& model = renderer.GetTransform().LocalToWorldMatrix();
    DrawRange(frame, *m, false, gpu.vertexArray, gpu.subMeshes[static_cast<std::size_t>(subMesh)], model,
              model.NormalMatrix(), model.Determinant3x3() < 0);
}

// Each copy's placement and normal matrix go to the instance buffer, column by column.
void SceneRenderer::DrawGroup(const FrameState& frame, const InstanceGroup& group) {
    const Renderer& first = *group.members.front();
    const Mesh& mesh = *first.DrawnMesh();
    if (mInstanceBuffer == 0) glGenBuffers(1, &mInstanceBuffer);
    const GLuint vertexArray = mMeshes.InstancedArray(mesh, mFrame, mInstanceBuffer);
    const GpuMesh& gpu = mMeshes.Get(mesh, mFrame);
    if (gpu.subMeshes.empty()) return;
    mInstanceData.clear();
    for (const Renderer* r : group.members) {
        const Matrix4x4& model = r->GetTransform().LocalToWorldMatrix();
        const Matrix4x4 normal = model.NormalMatrix();
        mInstanceData.insert(mInstanceData.end(), model.m.begin(), model.m.end());
        for (int c = 0; c < 3; ++c)
            mInstanceData.insert(mInstanceData.end(), {normal.At(0, c), normal.At(1, c), normal.At(2, c)});
    }
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mInstanceData.size() * sizeof(float)),
                 mInstanceData.data(), GL_STREAM_DRAW);
    DrawRange(frame, *first.MaterialForSubMesh(0), false, vertexArray, gpu.subMeshes.front(), Matrix4x4::Identity(),
              Matrix4x4::Identity(), group.mirrored, static_cast<int>(group.members.size()));
}

// A batch's vertices are in the world already, mirrored pieces turned around.
void SceneRenderer::DrawBatch(const FrameState& frame, const StaticBatch& batch) {
    ++mStats.Batches;
    const Matrix4x4 identity = Matrix4x4::Identity();
    DrawRange(frame, *batch.material, batch.vertexMaterial, batch.gpu.vertexArray, {0, batch.indexCount}, identity,
              identity, false);
}

void SceneRenderer::DrawRange(const FrameState& frame, const Material& m, bool vertexMaterial, GLuint vertexArray,
                              GpuMesh::Range range, const Matrix4x4& model, const Matrix4x4& normalMatrix,
                              bool mirrored, int instances) {
    if (range.count == 0) return;
    GlShader& lit = UseLit(frame, m, vertexMaterial, instances > 0);
    if (instances == 0) {
        lit.Set("uModel", model);
        lit.SetMatrix3("uNormalMatrix", normalMatrix);
    }
    lit.Set("uBaseColor", m.BaseColor());
    lit.Set("uSmoothness", Mathf::Clamp01(m.GetFloat(Material::SMOOTHNESS)));
    lit.Set("uUnlit", m.GetFloat(Material::UNLIT) > 0.5f ? 1.0f : 0.0f);
    if (const platform::Texture* texture = m.BaseMap().get())
        glBindTexture(GL_TEXTURE_2D, mTextures.Get(texture, mFrame));
    // A mirrored placement turns the triangles' winding around.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    glBindVertexArray(vertexArray);
    const void* first =
        reinterpret_cast<const void*>(static_cast<std::size_t>(range.first) * sizeof(std::uint32_t));
    if (instances > 0) {
        glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, first, instances);
    } else {
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, first);
    }
    glBindVertexArray(0);
    ++mStats.DrawCalls;
    mStats.Triangles += range.count / 3 * std::max(instances, 1);
}

void SceneRenderer::UseSprites(const FrameState& frame, bool softDisc, bool lit) {
    mSprite->Use();
    mLitInUse = nullptr;
    mSprite->Set("uViewProjection", frame.viewProjection);
    mSprite->Set("uSoftDisc", softDisc ? 1.0f : 0.0f);
    mSprite->Set("uLit", lit ? 1.0f : 0.0f);
    mSprite->Set("uLightDirection", frame.lightDirection);
    mSprite->Set("uLightColor", frame.lightColor);
    mSprite->Set("uAmbient", frame.ambient);
}

void SceneRenderer::DrawShadows(const FrameState& frame) {
    mBatch.Clear();
    for (const BlobShadow& s : mShadows) {
        const Bounds area{s.Center - Vector3{s.Radius, 0, s.Radius},
                          s.Center + Vector3{s.Radius, 0, s.Radius}};
        if (!InPart(frame, area)) continue;
        mBatch.Quad(s.Center, {s.Radius, 0, 0}, {0, 0, s.Radius}, Vector3::Up(), {0, 0, 0, s.Opacity});
        ++mStats.Shadows;
    }
    if (mBatch.Empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Pulled towards the camera so the disc wins against the surface it lies on.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    UseSprites(frame, true, false);
    mBatch.Draw();
    ++mStats.DrawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::DrawTransparent(const FrameState& frame, std::vector<Pending>& transparent) {
    if (transparent.empty()) return;
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Pending& a, const Pending& b) { return a.distance > b.distance; });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const Pending& p : transparent) DrawSubMesh(frame, *p.renderer, p.subMesh);
}

void SceneRenderer::CollectParticles(Engine& engine, const FrameState& frame) {
    mSprites.clear();
    const auto* registry = engine.FindService<ComponentRegistry<ParticleSystem>>();
    if (!registry) return;
    for (const ParticleSystem* fx : registry->Items()) {
        if (!fx->IsActiveAndEnabled()) continue;
        for (const Particle& p : fx->Particles()) {
            const Vector3 at = fx->WorldPosition(p);
            const float depth = Vector3::Dot(at - frame.cameraPosition, frame.cameraForward);
            if (depth < frame.camera->NearClipPlane) continue;
            mSprites.push_back({at, fx->SizeOf(p), p.Rotation, fx->ColorOf(p), depth,
                                fx->RenderMode == ParticleRenderMode::Cube});
        }
    }
    std::stable_sort(mSprites.begin(), mSprites.end(),
                     [](const Sprite& a, const Sprite& b) { return a.depth > b.depth; });
}

void SceneRenderer::DrawParticles(const FrameState& frame) {
    const std::vector<Sprite>& sprites = mSprites;
    if (sprites.empty()) return;
    mStats.Particles = static_cast<int>(sprites.size());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // Sprites and cubes are drawn in two batches; each batch keeps the far-to-near order.
    mBatch.Clear();
    for (const Sprite& s : sprites)
        if (!s.cube)
            mBatch.Quad(s.position, frame.cameraRight * (s.size.x * 0.5f), frame.cameraUp * (s.size.y * 0.5f),
                        -frame.cameraForward, s.color);
    if (!mBatch.Empty()) {
        UseSprites(frame, true, false);
        mBatch.Draw();
        ++mStats.DrawCalls;
    }

    mBatch.Clear();
    const Mesh& cube = *UnitCube();
    for (const Sprite& s : sprites) {
        if (!s.cube) continue;
        const Matrix4x4 m = Matrix4x4::TRS(s.position, Quaternion::Euler(s.rotation), s.size);
        for (std::uint32_t i : cube.Triangles())
            mBatch.Vertex(m.MultiplyPoint3x4(cube.Positions()[i]),
                          m.MultiplyVector(cube.Normals()[i]).Normalized(), cube.Uvs()[i], s.color);
    }
    if (!mBatch.Empty()) {
        UseSprites(frame, false, true);
        mBatch.Draw();
        ++mStats.DrawCalls;
    }
}

}  // namespace app
