/*
 * Runs particle effects in fixed time steps without a screen and checks their play, pause and stop
 * states, their particle counts and their repeatability. Simulate drives an effect forward, and
 * RecordingBackend stands in for the renderer, keeping the rectangles that Draw hands it. Two runs
 * can then be compared rectangle by rectangle.
 */
#include "platform/media/particle_effect.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel {
namespace {

// Keeps where each particle was drawn.
class RecordingBackend final : public RenderBackend {
 public:
  std::vector<RectF> rects;

  // The overrides below return empty or fixed values, since the tests look at nothing but the
  // recorded rectangles.
  OutputSize GetOutputSize() const override { return {1080, 1920}; }
  void BeginFrame(Color) override { rects.clear(); }
  void SetClipRect(const std::optional<RectF>&) override {}
  void FillRoundedRect(const RectF& rect, float, float, Color) override { rects.push_back(rect); }
  TextureId CreateTexture(std::span<const std::uint8_t>, int, int) override { return kNoTexture; }
  void DestroyTexture(TextureId) override {}
  void DrawTexture(TextureId, const RectF&, float, Color) override {}
  void DrawText(std::string_view, const RectF&, float, const TextStyle&) override {}
  SizeF MeasureText(std::string_view, const TextStyle&) override { return {}; }
  std::vector<std::uint8_t> CapturePng() override { return {}; }
  void EndFrame() override {}
  FrameStats GetFrameStats() const override { return {}; }
};

// Compares in drawing order and without tolerance: the same seed must repeat the same arithmetic,
// not merely come close.
bool SameRects(const std::vector<RectF>& a, const std::vector<RectF>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].w != b[i].w) return false;
  }
  return true;
}

// Runs whole steps until the time is reached, so the effect may advance up to one step beyond the
// seconds asked for.
void Simulate(ParticleEffect& effect, float seconds, float step = 1.0f / 60.0f) {
  for (float t = 0.0f; t < seconds; t += step) effect.Advance(step);
}

TEST(ParticleEffect, PlayPauseResume) {
  ParticleEffect effect(ParticleEffectSettings::ElectricCircle(), 7);
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_FALSE(effect.IsPaused());
  effect.Play();
  Simulate(effect, 0.5f);
  EXPECT_TRUE(effect.IsPlaying());
  // Taken just before the pause, as the count that both the frozen time and the resume must keep.
  const std::size_t alive = effect.AliveCount();
  EXPECT_GT(alive, 0u);

  effect.Pause();
  EXPECT_TRUE(effect.IsPaused());
  EXPECT_FALSE(effect.IsPlaying());
  Simulate(effect, 2.0f);  // frozen: nothing is born or dies
  EXPECT_EQ(effect.AliveCount(), alive);

  effect.Play();  // resumes rather than restarts
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_FALSE(effect.IsPaused());
  EXPECT_EQ(effect.AliveCount(), alive);
  Simulate(effect, 5.0f);
  EXPECT_TRUE(effect.IsPlaying());  // looping never ends by itself
}

TEST(ParticleEffect, BurstStopsByItselfAndPlaysAgainFromTheStart) {
  ParticleEffect effect(ParticleEffectSettings::Burst(), 3);
  effect.Pause();  // pausing a stopped effect does nothing
  EXPECT_FALSE(effect.IsPaused());
  effect.Play();
  // No time has passed yet, so Play itself must bring out the whole burst.
  EXPECT_EQ(effect.AliveCount(), static_cast<std::size_t>(ParticleEffectSettings::Burst().burst));
  Simulate(effect, 0.2f);
  EXPECT_TRUE(effect.IsPlaying());
  // Makes 1.2 seconds since Play, together with the 0.2 above.
  Simulate(effect, 1.0f);  // past the longest lifetime
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_EQ(effect.AliveCount(), 0u);
  effect.Play();
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_GT(effect.AliveCount(), 0u);
  // Stop removes living particles at once, where Pause keeps them.
  effect.Stop();
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_EQ(effect.AliveCount(), 0u);
}

TEST(ParticleEffect, SameSeedSameParticlesAndDrawsEachOne) {
  auto drawAfter = [](std::uint32_t seed) {
    ParticleEffect effect(ParticleEffectSettings::Sparks(), seed);
    effect.Play();
    Simulate(effect, 0.75f);
    RecordingBackend backend;
    // No BeginFrame comes first, so the list holds just what this one Draw added.
    effect.Draw(backend, {540, 960}, 100.0f);
    EXPECT_EQ(backend.rects.size(), effect.AliveCount());
    return backend.rects;
  };
  const auto first = drawAfter(42);
  // Two empty lists would count as equal, so without this check the seed comparison could pass
  // with nothing drawn.
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(SameRects(first, drawAfter(42)));
  EXPECT_FALSE(SameRects(first, drawAfter(43)));
}

}  // namespace
}  // namespace vantrel
