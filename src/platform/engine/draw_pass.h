#pragma once

#include <cstdint>
#include <vector>

#include "platform/media/render_backend.h"

namespace vantrel {

class Engine;
class Camera;
class GameObject;
class Scene;
class ParticleSystem;
struct Vector2;

// Draws the loaded scenes through the render backend: the window is cleared black (the
// letterbox bars), every active camera fills its viewport with its background and draws
// the world objects of its scene (far z first, then hierarchy order), and then every
// interface canvas is drawn over it in scene and hierarchy order. Particle systems of
// active objects advance by the frame's time first.
class DrawPass {
 public:
  explicit DrawPass(Engine& engine) : engine_(engine) {}

  void Draw();

  // Keeps the PNG of the next drawn frame (empty when the backend cannot capture).
  void RequestCapture() { captureRequested_ = true; }
  bool hasCapture() const { return hasCapture_; }
  std::vector<std::uint8_t> TakeCapture();

 private:
  struct WorldItem {
    const GameObject* object;
    float z;
  };
  void DrawCamera(const Camera& camera);
  void CollectWorld(const GameObject& object);
  void DrawWorldObject(const Camera& camera, const GameObject& object);
  void DrawCanvasObject(const GameObject& object);
  void DrawParticles(const ParticleSystem& particles, const Camera& camera, Vector2 centre);
  void AdvanceParticles(GameObject& object, float dt);

  Engine& engine_;
  std::vector<WorldItem> world_;
  bool captureRequested_ = false;
  bool hasCapture_ = false;
  std::vector<std::uint8_t> capture_;
};

}  // namespace vantrel
