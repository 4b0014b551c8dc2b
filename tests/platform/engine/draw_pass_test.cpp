#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/audio_source.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "platform/media/headless_backend.h"
#include "test_support.h"

namespace vantrel {
namespace {

// Keeps what a frame asked to draw.
class CapturingBackend final : public RenderBackend {
 public:
  struct Fill {
    RectF rect;
    Color color;
    std::optional<RectF> clip;
  };
  struct Text {
    std::string text;
    RectF box;
    TextStyle style;
    std::optional<RectF> clip;
  };
  std::vector<Fill> fills;
  std::vector<Text> texts;
  OutputSize size{1080, 1920};
  // What every text measures.
  SizeF measured{};
  Color clear{};
  int shown = 0;
  std::optional<RectF> clip;

  OutputSize GetOutputSize() const override { return size; }
  void BeginFrame(Color c) override {
    clear = c;
    fills.clear();
    texts.clear();
    clip.reset();
  }
  void SetClipRect(const std::optional<RectF>& rect) override { clip = rect; }
  void FillRoundedRect(const RectF& r, float, float, Color c) override {
    fills.push_back({r, c, clip});
  }
  TextureId CreateTexture(std::span<const std::uint8_t>, int, int) override { return 1; }
  void DestroyTexture(TextureId) override {}
  void DrawTexture(TextureId, const RectF&, float, Color) override {}
  void DrawText(std::string_view t, const RectF& box, float, const TextStyle& s) override {
    texts.push_back({std::string(t), box, s, clip});
  }
  SizeF MeasureText(std::string_view, const TextStyle&) override { return measured; }
  std::vector<std::uint8_t> CapturePng() override { return {}; }
  void EndFrame() override { ++shown; }
  FrameStats GetFrameStats() const override { return {}; }
};

void ExpectRect(const RectF& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.w, w, 1e-3f);
  EXPECT_NEAR(r.h, h, 1e-3f);
}

class DrawPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register("S", [this](Scene& scene) {
      SceneObject* cam = scene.CreateObject("Main Camera");
      camera = cam->AddComponent<Camera>();
      camera->orthographicSize = 5.0f;
      camera->backgroundColor = {1, 2, 3, 255};
      // Far behind the tile: drawn first whatever the hierarchy says.
      SceneObject* tile = scene.CreateObject("Tile");
      tile->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
      tile->AddComponent<SpriteRenderer>()->color = {200, 0, 0, 255};
      SceneObject* back = scene.CreateObject("Back");
      back->transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
      back->AddComponent<SpriteRenderer>()->color = {0, 200, 0, 255};
      SceneObject* labelObject = tile->CreateChild("Label");
      label = labelObject->AddComponent<TextLabel>();
      label->text = "7";
      label->fontSize = 0.5f;
      shared = std::make_shared<FontMaterial>();
      shared->outlineColor = {9, 9, 9, 255};
      label->SetMaterial(shared);
      SceneObject* canvas = scene.CreateObject("HUDCanvas");
      canvas->AddComponent<Canvas>();
      SceneObject* panel = canvas->CreateChild("Panel");
      auto* rect = panel->AddComponent<UiRect>();
      rect->anchorMin = {0.0f, 1.0f};
      rect->anchorMax = {0.0f, 1.0f};
      rect->pivot = {0.0f, 1.0f};
      rect->size = {108.0f, 192.0f};
      panel->AddComponent<Image>()->color = {0, 0, 200, 255};
      button = panel->AddComponent<Button>();
      hudCanvas = canvas->GetComponent<Canvas>();
    });
    ASSERT_TRUE(h.Start({"S"}));
  }

  CapturingBackend backend;
  Harness h{backend};
  TextLabel* label = nullptr;
  Button* button = nullptr;
  Camera* camera = nullptr;
  Canvas* hudCanvas = nullptr;
  std::shared_ptr<FontMaterial> shared;
};

TEST_F(DrawPassTest, ACanvasOnACameraIsFittedIntoItsViewport) {
  // The camera leaves a strip of 192 pixels at the top; the canvas shrinks with the world
  // (to 0.9) and stays centred in the camera's part of the screen.
  camera->SetPixelRect({0.0f, 0.0f, 1080.0f, 1728.0f});
  hudCanvas->worldCamera = camera;
  h.Step();
  ASSERT_EQ(backend.fills.size(), 4u);
  ExpectRect(backend.fills[0].rect, 0.0f, 192.0f, 1080.0f, 1728.0f);
  ExpectRect(backend.fills[3].rect, 54.0f, 192.0f, 97.2f, 172.8f);
  // The pointer meets the panel where it is drawn.
  EXPECT_EQ(h.engine().input().Raycast({60.0f, 1720.0f}), &button->sceneObject());
  EXPECT_EQ(h.engine().input().Raycast({60.0f, 1800.0f}), nullptr);
}

TEST_F(DrawPassTest, ALowerSortingOrderDrawsUnderLaterCanvasesAndMeetsThePointerLast) {
  SceneObject* overlay = h.engine().scenes().GetSceneAt(0)->CreateObject("Overlay");
  auto* canvas = overlay->AddComponent<Canvas>();
  SceneObject* cover = overlay->CreateChild("Cover");
  cover->AddComponent<UiRect>()->size = {1080.0f, 1920.0f};
  cover->AddComponent<Image>()->color = {7, 7, 7, 255};
  h.Step();
  ASSERT_EQ(backend.fills.size(), 5u);
  EXPECT_EQ(backend.fills[4].color, (Color{7, 7, 7, 255}));  // made last, drawn last
  EXPECT_EQ(h.engine().input().Raycast({10.0f, 1910.0f}), cover);
  canvas->sortingOrder = -1;
  h.Step();
  EXPECT_EQ(backend.fills[3].color, (Color{7, 7, 7, 255}));
  EXPECT_EQ(h.engine().input().Raycast({10.0f, 1910.0f}), &button->sceneObject());
}

TEST_F(DrawPassTest, ClearingTheColourBufferNowShowsAClearedFrameAtOnce) {
  h.Step();
  const int shown = backend.shown;
  h.engine().drawPass().ClearColorBufferNow({0, 0, 0, 255});
  EXPECT_EQ(backend.shown, shown + 1);
  EXPECT_EQ(backend.clear, (Color{0, 0, 0, 255}));
  EXPECT_TRUE(backend.fills.empty());
  EXPECT_TRUE(backend.texts.empty());
}

TEST_F(DrawPassTest, DrawsTheWorldThroughTheCameraThenTheCanvasOverIt) {
  h.Step();
  ASSERT_EQ(backend.fills.size(), 4u);
  // Camera background, the far sprite, the near one (192 px per unit), the panel.
  EXPECT_EQ(backend.fills[0].color, (Color{1, 2, 3, 255}));
  EXPECT_EQ(backend.fills[1].color, (Color{0, 200, 0, 255}));
  EXPECT_EQ(backend.fills[2].color, (Color{200, 0, 0, 255}));
  ExpectRect(backend.fills[2].rect, 540.0f + 192.0f - 96.0f, 960.0f - 96.0f, 192.0f, 192.0f);
  EXPECT_EQ(backend.fills[3].color, (Color{0, 0, 200, 255}));
  ExpectRect(backend.fills[3].rect, 0.0f, 0.0f, 108.0f, 192.0f);
  ASSERT_EQ(backend.texts.size(), 1u);
  EXPECT_FLOAT_EQ(backend.texts[0].style.pixelSize, 96.0f);
}

TEST_F(DrawPassTest, AButtonTintsTheImageOfItsObjectByItsState) {
  ButtonColors colors;
  colors.normalColor = {255, 255, 255, 255};
  colors.disabledColor = {128, 128, 128, 255};
  button->SetColors(colors);
  h.Step();
  EXPECT_EQ(backend.fills[3].color, (Color{0, 0, 200, 255}));
  button->interactable = false;
  h.Step();
  EXPECT_EQ(backend.fills[3].color, (Color{0, 0, 100, 255}));
}

TEST_F(DrawPassTest, AWideWindowLetterboxesTheScreenAndScalesTheCanvas) {
  backend.size = {2160, 1920};
  h.Step();
  ASSERT_EQ(backend.fills.size(), 4u);
  ExpectRect(backend.fills[0].rect, 540.0f, 0.0f, 1080.0f, 1920.0f);
  ExpectRect(backend.fills[3].rect, 540.0f, 0.0f, 108.0f, 192.0f);
  backend.size = {540, 960};
  h.Step();
  ExpectRect(backend.fills[3].rect, 0.0f, 0.0f, 54.0f, 96.0f);
}

TEST_F(DrawPassTest, OverridesAndOwnMaterialsLeaveTheSharedMaterialAlone) {
  MaterialOverrides overrides;
  overrides.outlineColor = Color{50, 60, 70, 255};
  label->SetPropertyOverrides(overrides);
  h.Step();
  ASSERT_EQ(backend.texts.size(), 1u);
  EXPECT_EQ(backend.texts[0].style.outline, (Color{50, 60, 70, 255}));
  EXPECT_EQ(shared->outlineColor, (Color{9, 9, 9, 255}));

  label->ClearPropertyOverrides();
  shared->underlayColor = {4, 4, 4, 255};
  h.Step();
  EXPECT_EQ(backend.texts[0].style.underlay, (Color{4, 4, 4, 255}));
  label->fontMaterial().underlayColor = {5, 5, 5, 255};
  h.Step();
  EXPECT_EQ(backend.texts[0].style.underlay, (Color{5, 5, 5, 255}));
  EXPECT_EQ(shared->underlayColor, (Color{4, 4, 4, 255}));
}

TEST_F(DrawPassTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
  label->SetEnabled(false);
  h.Find("Back")->GetComponent<SpriteRenderer>()->SetEnabled(false);
  h.Find("Panel")->SetActive(false);
  h.Step();
  EXPECT_EQ(backend.fills.size(), 2u);
  EXPECT_TRUE(backend.texts.empty());
}

TEST_F(DrawPassTest, TheWorldIsClippedToTheCameraViewportAndTheCanvasIsNot) {
  // The lower half of the screen: 960 px high, 96 px per unit.
  camera->SetPixelRect({0.0f, 0.0f, 1080.0f, 960.0f});
  h.Step();
  ASSERT_EQ(backend.fills.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(backend.fills[i].clip) << i;
    ExpectRect(*backend.fills[i].clip, 0.0f, 960.0f, 1080.0f, 960.0f);
  }
  ASSERT_EQ(backend.texts.size(), 1u);
  ASSERT_TRUE(backend.texts[0].clip);
  EXPECT_FALSE(backend.fills[3].clip);
}

TEST_F(DrawPassTest, ARendererOnAClipLayerIsCutToItsCamerasRectangleForThatLayer) {
  constexpr int kLayer = 3;
  // World x 0.5..1.5, y -1..6 on a 192 px a unit view centred on (0, 0): the top runs off
  // the viewport, so the viewport cuts the layer's rectangle in turn.
  camera->SetLayerClip(kLayer, {0.5f, -1.0f, 1.0f, 7.0f});
  h.Find("Tile")->GetComponent<SpriteRenderer>()->clipLayer = kLayer;
  // A layer the camera holds no rectangle for is clipped to the viewport only.
  label->clipLayer = kLayer + 1;
  h.Step();
  ASSERT_EQ(backend.fills.size(), 4u);
  ASSERT_TRUE(backend.fills[2].clip);
  ExpectRect(*backend.fills[2].clip, 540.0f + 96.0f, 0.0f, 192.0f, 960.0f + 192.0f);
  ASSERT_TRUE(backend.fills[1].clip);
  ExpectRect(*backend.fills[1].clip, 0.0f, 0.0f, 1080.0f, 1920.0f);
  ASSERT_EQ(backend.texts.size(), 1u);
  ASSERT_TRUE(backend.texts[0].clip);
  ExpectRect(*backend.texts[0].clip, 0.0f, 0.0f, 1080.0f, 1920.0f);

  // A picture at rest is not drawn again; a moved clip alone is a new picture.
  const std::uint64_t presented = h.engine().drawPass().presentedFrames();
  h.Step();
  EXPECT_EQ(h.engine().drawPass().presentedFrames(), presented);
  camera->SetLayerClip(kLayer, {0.5f, -1.0f, 2.0f, 7.0f});
  h.Step();
  EXPECT_EQ(h.engine().drawPass().presentedFrames(), presented + 1);
  ExpectRect(*backend.fills[2].clip, 540.0f + 96.0f, 0.0f, 384.0f, 960.0f + 192.0f);

  // A rectangle wholly off the view leaves nothing of the renderer to draw.
  camera->SetLayerClip(kLayer, {100.0f, 100.0f, 1.0f, 1.0f});
  h.Step();
  EXPECT_EQ(backend.fills.size(), 3u);
}

// A panel waiting off screen (to slide in) costs no drawing, but whatever can reach into the
// window is drawn: a turned corner, or a text wider than its box.
TEST_F(DrawPassTest, WhatLiesWhollyOutsideTheWindowIsNotDrawn) {
  SceneObject* panel = h.engine().scenes().GetSceneAt(0)->CreateObject("Offstage");
  panel->AddComponent<Canvas>();
  SceneObject* ready = panel->CreateChild("Ready");
  auto* rect = ready->AddComponent<UiRect>();
  rect->size = {540.0f, 270.0f};
  rect->offset = {-540.0f - 272.0f, 0.0f};  // its right edge 2 px left of the window
  ready->AddComponent<Image>()->color = {9, 9, 9, 255};
  auto* text = ready->AddComponent<TextLabel>();
  text->text = "Ready?";
  text->fontSize = 20.0f;
  const auto drawn = [this](std::string_view name) {
    return std::count_if(backend.texts.begin(), backend.texts.end(),
                         [name](const CapturingBackend::Text& t) { return t.text == name; });
  };
  const auto filled = [this] {
    return std::count_if(backend.fills.begin(), backend.fills.end(), [](const auto& f) {
      return f.color == Color{9, 9, 9, 255};
    });
  };

  backend.measured = {300.0f, 60.0f};
  h.Step();
  EXPECT_EQ(filled(), 0);
  EXPECT_EQ(drawn("Ready?"), 0);
  EXPECT_EQ(drawn("7"), 1);  // the rest as before

  // A text line wider than its box, centred in it, reaches over the edge.
  backend.measured = {600.0f, 60.0f};
  h.Step();
  EXPECT_EQ(drawn("Ready?"), 1);
  EXPECT_EQ(filled(), 0);
  backend.measured = {300.0f, 60.0f};
  // So may lines that wrap below their box, and a line set to its box's edge, whose glyphs
  // may reach past their advance.
  text->wrap = true;
  h.Step();
  EXPECT_EQ(drawn("Ready?"), 1);
  text->wrap = false;
  text->horizontalAlign = HorizontalAlign::Right;
  h.Step();
  EXPECT_EQ(drawn("Ready?"), 1);
  // A left-aligned line is drawn once its underlay is shifted far enough.
  text->horizontalAlign = HorizontalAlign::Left;
  text->fontMaterial().underlayColor = {1, 1, 1, 255};
  text->fontMaterial().underlayOffset = {10.0f, 0.0f};  // 200 px at this size
  h.Step();
  EXPECT_EQ(drawn("Ready?"), 0);
  text->fontMaterial().underlayOffset = {15.0f, 0.0f};
  h.Step();
  EXPECT_EQ(drawn("Ready?"), 1);
  text->fontMaterial().underlayColor = {0, 0, 0, 0};
  text->horizontalAlign = HorizontalAlign::Center;
  h.Step();
  EXPECT_EQ(drawn("Ready?"), 0);

  // Turned by 45 degrees, a corner of the box reaches 14 px into the window.
  ready->transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  h.Step();
  EXPECT_EQ(filled(), 1);
  EXPECT_EQ(drawn("Ready?"), 1);
  ready->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  // Sliding in: drawn as soon as one pixel of the box is in the window.
  rect->offset.x += 3.0f;
  h.Step();
  EXPECT_EQ(filled(), 1);
  EXPECT_EQ(drawn("Ready?"), 1);
}

TEST(ParticleAndAudioComponents, PlayPauseAndStopThroughTheirObjects) {
  Harness h;
  ParticleSystem* sparks = nullptr;
  AudioSource* music = nullptr;
  h.Register("S", [&](Scene& scene) {
    SceneObject* o = scene.CreateObject("Sparks");
    sparks = o->AddComponent<ParticleSystem>(ParticleEffectSettings::Sparks());
    music = o->AddComponent<AudioSource>(scene.engine().audio());
  });
  ASSERT_TRUE(h.Start({"S"}));
  sparks->Play();
  h.Step(5);
  EXPECT_TRUE(sparks->isPlaying());
  EXPECT_GT(sparks->effect().AliveCount(), 0u);
  sparks->Pause();
  EXPECT_TRUE(sparks->isPaused());
  EXPECT_FALSE(sparks->isPlaying());

  auto clip = std::make_shared<AudioClip>();
  clip->channels = 1;
  clip->samples.assign(44100, 0);
  music->SetClip(clip);
  music->SetLoop(false);
  music->Play();
  h.Step();
  EXPECT_TRUE(music->isPlaying());
  // A one-second clip on silent audio ends after a second of game time.
  h.Step(65);
  EXPECT_FALSE(music->isPlaying());
  music->SetLoop(true);
  music->Play();
  h.Step(120);
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
}

}  // namespace
}  // namespace vantrel
