/*
 * Records each frame as a list of drawing commands and presents it only when it differs from the
 * list last shown, or when a redraw or capture is asked for. Draw advances the particles, records
 * the cameras' world objects, then the canvases over them, and replays the list to the backend,
 * limited to the changed region where it can. frame_ is the list being recorded and shown_ the one
 * last presented; they swap after each presentation. ClipTo mirrors the recorded clip in clip_, so
 * clip changes must go through it.
 */
#include "platform/engine/draw_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "platform/media/changed_region.h"
#include "platform/media/draw_bounds.h"

namespace vantrel {
namespace {

std::uint8_t MultiplyChannel(std::uint8_t a, std::uint8_t b) {
  // Adding 127 rounds to the nearest value: 245 * 128 gives 123, where plain division would give
  // 122. The product is computed as int, so it does not overflow a byte.
  return static_cast<std::uint8_t>((a * b + 127) / 255);
}

Color Multiply(Color a, Color b) {
  return {MultiplyChannel(a.r, b.r), MultiplyChannel(a.g, b.g), MultiplyChannel(a.b, b.b),
          MultiplyChannel(a.a, b.a)};
}

TextStyle StyleOf(const TextLabel& label, float pixelSize) {
  const FontMaterial& m = label.drawnMaterial();
  const MaterialOverrides& o = label.propertyOverrides();
  TextStyle style;
  style.pixelSize = pixelSize;
  style.bold = m.bold;
  style.face = o.faceColor.value_or(m.faceColor);
  style.outline = o.outlineColor.value_or(m.outlineColor);
  // The outline width and underlay offset are fractions of the font size: 0.1 at 40 pixels gives
  // 4.
  style.outlineWidth = m.outlineWidth * pixelSize;
  style.underlay = o.underlayColor.value_or(m.underlayColor);
  // The material's offset is y up like the scene; the backend's is y down.
  style.underlayOffset = {m.underlayOffset.x * pixelSize, -m.underlayOffset.y * pixelSize};
  style.horizontal = label.horizontalAlign;
  style.vertical = label.verticalAlign;
  style.wrap = label.wrap;
  return style;
}

bool Visible(const Rect& r) { return r.width > 0.0f && r.height > 0.0f; }
bool Visible(const RectF& r) { return r.w > 0.0f && r.h > 0.0f; }

bool Overlaps(const RectF& r, OutputSize output) {
  return r.x < static_cast<float>(output.width) && r.y < static_cast<float>(output.height) &&
         r.x + r.w > 0.0f && r.y + r.h > 0.0f;
}

// A rectangle of the given size centred on a point, both in screen pixels.
Rect Centred(Vector2 centre, Vector2 size) {
  return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

}  // namespace

DrawPass::DrawPass(Engine& engine)
    : engine_(engine),
      lists_{RecordingBackend(engine.backend()), RecordingBackend(engine.backend())} {}

std::vector<std::uint8_t> DrawPass::TakeCapture() {
  hasCapture_ = false;
  return std::move(capture_);
}

void DrawPass::Draw() {
  hierarchyChanged_ = false;
  // Comes before recording, so the list holds this frame's particles, and before the early return,
  // so time passes for them even when nothing is presented.
  AdvanceParticles(engine_.deltaTime());
  frame_->BeginFrame({0, 0, 0, 255});
  clip_.reset();
  for (const Camera* camera : engine_.ActiveCameras()) DrawCamera(*camera);
  // Canvases are not cut to a camera's viewport, so the last clip is lifted first.
  ClipTo(std::nullopt);
  for (const Canvas* canvas : CanvasesInDrawOrder(engine_.scenes())) {
    if (canvas->sceneObject().ActiveInTree()) DrawCanvasObject(canvas->sceneObject());
  }
  // Returning here leaves shown_ as the list to compare with and frame_ free to be recorded over;
  // nothing is counted as presented.
  if (shownValid_ && !redrawRequested_ && !captureRequested_ && frame_->SameDrawingAs(*shown_)) {
    return;
  }
  RenderBackend& backend = engine_.backend();
  const OutputSize output = backend.GetOutputSize();
  // Drawing only the changes relies on the rest of the old picture still being there, so the
  // backend must keep it, and the output size and clear colour must match.
  const bool partial = partialRedraw_ && backend.KeepsPicture() && shownValid_ &&
                       !redrawRequested_ && output.width == shownOutput_.width &&
                       output.height == shownOutput_.height &&
                       frame_->clearColor() == shown_->clearColor();
  if (partial) {
    changed_ = ChangedRegion(shown_->List(), frame_->List(), output, backend);
    frame_->ReplayInside(changed_);
  } else {
    frame_->Replay();
    changed_.assign(
        1, RectF{0.0f, 0.0f, static_cast<float>(output.width), static_cast<float>(output.height)});
  }
  // Taken after the replay and before the frame ends. The request also defeats the early return
  // above, so an unchanged picture can still be captured.
  if (captureRequested_) {
    captureRequested_ = false;
    capture_ = backend.CapturePng();
    hasCapture_ = true;
  }
  backend.EndFrameChanged(changed_);
  ++presentedFrames_;
  redrawRequested_ = false;
  shownValid_ = true;
  shownOutput_ = output;
  std::swap(frame_, shown_);
}

void DrawPass::ClearColorBufferNow(Color color) {
  RenderBackend& backend = engine_.backend();
  backend.BeginFrame(color);
  backend.EndFrame();
  ++presentedFrames_;
  // The screen no longer shows the last drawn list: the next frame is presented whatever it is.
  shownValid_ = false;
}

void DrawPass::AdvanceParticles(float dt) {
  for (ParticleSystem* particles : engine_.registry().particleSystems()) {
    if (particles->isActiveAndEnabled()) particles->effect().Advance(dt);
  }
}

void DrawPass::DrawParticles(const ParticleSystem& particles, const Camera& camera,
                             Vector2 centre) {
  particles.effect().Draw(*frame_, engine_.screen().ToOutput(centre), camera.pixelsPerUnit());
}

RectF DrawPass::ClipOf(const Camera& camera, const Renderer& renderer) const {
  const Screen& screen = engine_.screen();
  const RectF viewport = screen.ToOutput(camera.pixelRect());
  const std::optional<Rect> layer = camera.LayerClip(renderer.clipLayer);
  if (!layer) return viewport;
  // The layer's rectangle is in world units, so two opposite corners go through the camera: at 60
  // pixels a unit, a layer 4 units wide becomes 240 pixels wide. Intersecting the result with the
  // viewport means that a layer clip can narrow the viewport but not widen it.
  const Vector3 low = camera.WorldToScreenPoint({layer->x, layer->y, 0.0f});
  const Vector3 high =
      camera.WorldToScreenPoint({layer->x + layer->width, layer->y + layer->height, 0.0f});
  return Intersection(viewport,
                      screen.ToOutput(Rect{low.x, low.y, high.x - low.x, high.y - low.y}));
}

// Records a clip only when it differs from the current one. Exact comparison is enough, since a
// missed match merely records nearly the same area again.
void DrawPass::ClipTo(const std::optional<RectF>& clip) {
  const bool same = clip.has_value() == clip_.has_value() &&
                    (!clip || (clip->x == clip_->x && clip->y == clip_->y && clip->w == clip_->w &&
                               clip->h == clip_->h));
  if (same) return;
  clip_ = clip;
  frame_->SetClipRect(clip);
}

// The caller has checked that the object is active; each child is then tested relative to an
// active parent. Parents go in before their children, an order the stable sort later keeps for
// equal z.
void DrawPass::CollectWorld(const SceneObject& object) {
  world_.push_back({&object, object.transform().position().z});
  for (const auto& child : object.children()) {
    if (child->ActiveBelowActiveParent()) CollectWorld(*child);
  }
}

void DrawPass::DrawCamera(const Camera& camera) {
  const Screen& screen = engine_.screen();
  const RectF viewport = screen.ToOutput(camera.pixelRect());
  ClipTo(viewport);
  frame_->FillRoundedRect(viewport, 0.0f, 0.0f, camera.backgroundColor);
  world_.clear();
  for (const auto& root : camera.sceneObject().scene().roots()) {
    // Canvas roots are left to the canvas pass; drawing them here too would show them twice.
    if (root->ActiveInTree() && root->GetComponent<Canvas>() == nullptr) CollectWorld(*root);
  }
  // Larger z is drawn first, so nearer objects cover farther ones. Stability leaves equal z in
  // hierarchy order, later on top: z values 0, 5, 0 are drawn as 5, first 0, second 0. The
  // collider query OverlapPoint picks its topmost by the same rule.
  std::stable_sort(world_.begin(), world_.end(),
                   [](const WorldItem& a, const WorldItem& b) { return a.z > b.z; });
  for (const WorldItem& item : world_) DrawWorldObject(camera, *item.object);
  world_.clear();
}

void DrawPass::DrawWorldObject(const Camera& camera, const SceneObject& object) {
  RenderBackend& backend = *frame_;
  const Screen& screen = engine_.screen();
  const Transform& t = object.transform();
  const float ppu = camera.pixelsPerUnit();
  const Vector3 scale = t.lossyScale();
  // The absolute scale keeps sizes positive, since a mirrored object would otherwise fail Visible
  // and vanish.
  const Vector2 scale2{std::fabs(scale.x), std::fabs(scale.y)};
  const Vector3 centre3 = camera.WorldToScreenPoint(t.position());
  const Vector2 centre{centre3.x, centre3.y};
  // Clockwise on screen is the backend's sense; the scene turns counter-clockwise.
  const float rotation = -t.worldRotationZ();
  for (const auto& component : object.components()) {
    const Renderer* renderer = component->AsRenderer();
    if (renderer == nullptr || !renderer->enabled()) continue;
    const RectF clip = ClipOf(camera, *renderer);
    if (!Visible(clip)) continue;
    ClipTo(clip);
    if (renderer->kind() == Renderer::Kind::Sprite) {
      const auto* sprite = static_cast<const SpriteRenderer*>(renderer);
      const Rect r = Centred(centre, sprite->size * scale2 * ppu);
      if (!Visible(r)) continue;
      const RectF out = screen.ToOutput(r);
      if (sprite->sprite != kNoTexture) {
        backend.DrawTexture(sprite->sprite, out, rotation, sprite->color);
      } else {
        // The corner radius is a fraction of the shorter side: 0.25 on 200 by 80 pixels gives 20.
        backend.FillRoundedRect(out, sprite->cornerRadius * std::min(r.width, r.height), rotation,
                                sprite->color);
      }
    } else if (renderer->kind() == Renderer::Kind::Text) {
      const auto* label = static_cast<const TextLabel*>(renderer);
      if (label->text.empty()) continue;
      const Rect r = Centred(centre, label->boxSize * scale2 * ppu);
      // Only the vertical scale sets the glyph size; a horizontal stretch widens the box alone.
      const float pixelSize = label->fontSize * scale2.y * ppu;
      if (!Visible(r) || pixelSize <= 0.0f) continue;
      backend.DrawText(label->text, screen.ToOutput(r), rotation, StyleOf(*label, pixelSize));
    } else if (renderer->kind() == Renderer::Kind::Particles) {
      DrawParticles(*static_cast<const ParticleSystem*>(renderer), camera, centre);
    }
  }
}

// Draws the object, then its children over it, depth first. The caller must have checked that the
// object is active.
void DrawPass::DrawCanvasObject(const SceneObject& object) {
  RenderBackend& backend = *frame_;
  const Screen& screen = engine_.screen();
  const CanvasPlacement place = PlaceOnCanvas(object);
  const float k = place.pixelsPerUnit;
  Rect r = place.screenRect;
  // A negative scale mirrors the rectangle; drawing needs it the right way round.
  if (r.width < 0.0f) r = {r.x + r.width, r.y, -r.width, r.height};
  // For example, y 300 with height -100 becomes y 200 with height 100, the same area.
  if (r.height < 0.0f) r = {r.x, r.y + r.height, r.width, -r.height};
  const float rotation = -place.rotation;
  // An empty rectangle skips only the object's own images and text; its effects and children are
  // still handled below.
  if (Visible(r)) {
    const RectF out = screen.ToOutput(r);
    // Whatever lies wholly outside the window is left out: a panel waiting off screen to
    // slide in costs no drawing (a first picture of a large outlined text costs milliseconds).
    const PointF pivot{out.x + out.w * 0.5f, out.y + out.h * 0.5f};
    const bool boxShows = Overlaps(TurnedBounds(out, rotation, pivot), screen.output());
    // Looked up for a drawn image only: few objects are buttons.
    std::optional<const Button*> button;
    for (const auto& component : object.components()) {
      const Renderer* renderer = component->AsRenderer();
      if (renderer == nullptr || !renderer->enabled()) continue;
      if (renderer->kind() == Renderer::Kind::Image) {
        const auto* image = static_cast<const Image*>(renderer);
        if (!boxShows) continue;
        // The outer optional records that the lookup was done, the inner pointer whether it found
        // a button, so several images cost one search.
        if (!button) button = object.GetComponent<Button>();
        const Button* pressable = *button;
        // A disabled Button component leaves the image its own colour, while an enabled one that
        // is not interactable tints it with disabledColor.
        const Color color = pressable != nullptr && pressable->enabled()
                                ? Multiply(image->color, pressable->currentColor())
                                : image->color;
        if (image->sprite != kNoTexture) {
          backend.DrawTexture(image->sprite, out, rotation, color);
        } else {
          backend.FillRoundedRect(out, image->cornerRadius * std::min(r.width, r.height), rotation,
                                  color);
        }
      } else if (renderer->kind() == Renderer::Kind::Text) {
        const auto* label = static_cast<const TextLabel*>(renderer);
        const float pixelSize = label->fontSize * std::fabs(place.scale.y) * k;
        if (label->text.empty() || pixelSize <= 0.0f) continue;
        const TextStyle style = StyleOf(*label, pixelSize);
        // Text may reach out of its box: a box off screen is measured (wrapped lines, which
        // can run below it, are always drawn).
        if (!boxShows && !style.wrap) {
          // A margin of the font size: a label off screen may cost a little drawing, never
          // a missing glyph.
          const RectF text =
              TextBounds(out, backend.MeasureText(label->text, style), style,
                         style.pixelSize + 2.0f * std::max(0.0f, style.outlineWidth));
          if (!Overlaps(TurnedBounds(text, rotation, pivot), screen.output())) continue;
        }
        backend.DrawText(label->text, out, rotation, style);
      }
    }
  }
  // An effect on an interface object emits from its rectangle's centre, one effect unit a
  // canvas unit, among the interface objects in their order; it is not clipped to the
  // rectangle.
  for (const auto& component : object.components()) {
    // A second pass puts effects over the object's images and text whatever the component order.
    const Renderer* renderer = component->AsRenderer();
    if (renderer == nullptr || !renderer->enabled() ||
        renderer->kind() != Renderer::Kind::Particles) {
      continue;
    }
    const Vector2 centre{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    static_cast<const ParticleSystem*>(renderer)->effect().Draw(backend, screen.ToOutput(centre),
                                                                k * std::fabs(place.scale.y));
  }
  for (const auto& child : object.children()) {
    if (child->ActiveBelowActiveParent()) DrawCanvasObject(*child);
  }
}

}  // namespace vantrel
