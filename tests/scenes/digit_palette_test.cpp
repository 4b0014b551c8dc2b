/*
 * Measures whether the digit colours can be told apart, by viewers with normal and with simulated
 * colour-deficient vision. A colour is turned into linear light, passed through the viewer's
 * matrix, converted to CIELAB and compared with another by DeltaE2000, which is itself checked
 * against reference pairs first. A second measure, the contrast ratio, works on linear light
 * without a viewer and compares each outline with the face inside it and the tile around it.
 */
#include "scenes/digit_palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "scenes/tile_templates.h"

namespace vantrel {
namespace {

// How far apart two digit colours must stay, in CIEDE2000 units, for every viewer below.
constexpr double kMinimumDifference = 10.0;

struct Lab {
  double L, a, b;
};
using Matrix = std::array<std::array<double, 3>, 3>;
using Linear = std::array<double, 3>;

// Undoes the sRGB curve, which is a straight line near black and a power above it. Channel 10 is
// 0.039 of full scale and takes the line, giving about 0.003; 255 gives 1. The matrices and
// luminance weights below hold for linear values alone.
double ToLinear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Linear LinearRgb(Color c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)}; }

// A simulated viewer sees the linear colour through the matrix; what falls outside the
// screen's range is clipped as a screen would.
Linear Seen(const Matrix& m, const Linear& rgb) {
  Linear out{};
  for (int i = 0; i < 3; ++i) {
    const double v = m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2];
    out[i] = std::clamp(v, 0.0, 1.0);
  }
  return out;
}

// Linear sRGB -> XYZ (D65) -> CIELAB with the D65 white.
Lab ToLab(const Linear& rgb) {
  const double X = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
  const double Y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  const double Z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
  // The cube root gets too steep near zero, so a straight line replaces it there. The two meet at
  // epsilon, where both give 6/29. Black gives 16/116 for all three, and thus L = 0 and a = b = 0.
  const auto f = [](double t) {
    constexpr double epsilon = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    return t > epsilon ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
  };
  const double fx = f(X / 0.95047);
  const double fy = f(Y / 1.0);
  const double fz = f(Z / 1.08883);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
// Takes b before a, as atan2 does, and returns 0 up to 360 degrees: b = -1 with a = 0 gives -90,
// which becomes 270. A colour without chroma gets hue 0.
double HueDegrees(double b, double a) {
  if (a == 0.0 && b == 0.0) return 0.0;
  const double h = std::atan2(b, a) * 180.0 / std::numbers::pi;
  return h < 0.0 ? h + 360.0 : h;
}

// The CIEDE2000 difference: lightness, chroma and hue differences are each divided by a weight
// that depends on where the pair lies, then joined with a term that couples chroma and hue. The
// result does not depend on the order of the two colours.
double DeltaE2000(const Lab& one, const Lab& two) {
  const double c1 = std::hypot(one.a, one.b);
  const double c2 = std::hypot(two.a, two.b);
  const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
  // Stretches the a axis for greyish colours: g is 0.5 at zero chroma and fades to nothing as
  // chroma grows.
  const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
  const double a1 = (1.0 + g) * one.a;
  const double a2 = (1.0 + g) * two.a;
  const double c1p = std::hypot(a1, one.b);
  const double c2p = std::hypot(a2, two.b);
  const double h1 = HueDegrees(one.b, a1);
  const double h2 = HueDegrees(two.b, a2);
  // The product is zero when either colour is a pure grey, whose hue means nothing; the hue
  // difference is then left out.
  const bool achromatic = c1p * c2p == 0.0;

  const double dL = two.L - one.L;
  const double dC = c2p - c1p;
  double dh = h2 - h1;
  if (achromatic) {
    dh = 0.0;
  } else if (dh > 180.0) {
    // Takes the short way round the circle: from 10 to 350 degrees is -20, not 340.
    dh -= 360.0;
  } else if (dh < -180.0) {
    dh += 360.0;
  }
  const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2.0));

  const double lMean = (one.L + two.L) / 2.0;
  const double cpMean = (c1p + c2p) / 2.0;
  // For a grey the sum is kept as it is: the grey's hue is 0, so the sum is the hue of the other
  // colour.
  double hMean = h1 + h2;
  if (!achromatic) {
    if (std::fabs(h1 - h2) <= 180.0) {
      hMean = (h1 + h2) / 2.0;
    } else {
      // When the hues lie more than half a circle apart, the plain mean would point the opposite
      // way. Hues 0 and 270 add up to 270, so the mean is (270 + 360) / 2 = 315, not 135.
      hMean = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
    }
  }
  const double t =
      1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
      0.32 * std::cos(Radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
  // Largest at hue 275 and fading fast on both sides, so the coupling term below matters for blues
  // and hardly elsewhere.
  const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
  const double cp7 = std::pow(cpMean, 7.0);
  const double rC = 2.0 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7.0)));
  const double sL =
      1.0 + 0.015 * std::pow(lMean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2.0));
  const double sC = 1.0 + 0.045 * cpMean;
  const double sH = 1.0 + 0.015 * cpMean * t;
  const double rT = -std::sin(Radians(2.0 * dTheta)) * rC;
  const double l = dL / sL;
  const double c = dC / sC;
  const double h = dH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

struct KnownDifference {
  Lab one, two;
  double expected;
};

// Published reference pairs for CIEDE2000, chosen to cover the hue wrap, an achromatic
// colour and the blue region's rotation term.
TEST(DeltaE2000, MatchesTheReferencePairs) {
  const KnownDifference pairs[] = {
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
      {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const KnownDifference& pair : pairs) {
    EXPECT_NEAR(DeltaE2000(pair.one, pair.two), pair.expected, 1e-4);
    // The swapped pair turns the signs of the hue steps round and must still give the same figure.
    EXPECT_NEAR(DeltaE2000(pair.two, pair.one), pair.expected, 1e-4);
  }
}

// The rows of each matrix below add up to 1 within rounding, so white and the greys look the same
// to each viewer and just the coloured parts shift.
struct Viewer {
  const char* name;
  Matrix seen;
};

// Machado, Oliveira and Fernandes (2009), severity 1.0, for linear RGB.
const Viewer kViewers[] = {
    {"normal vision", {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
};

void PrintTo(const Viewer& viewer, std::ostream* out) { *out << viewer.name; }

class DigitPaletteTest : public ::testing::TestWithParam<Viewer> {};

TEST_P(DigitPaletteTest, EveryPairOfBoardDigitsStaysApart) {
  const auto materials = MakeDigitMaterials();
  const Viewer& viewer = GetParam();
  // 1..9: the digits a tile can show.
  for (int d = 1; d <= 9; ++d) {
    // Starting at d + 1 compares each pair once: 36 pairs for each viewer.
    for (int e = d + 1; e <= 9; ++e) {
      const Lab one = ToLab(Seen(viewer.seen, LinearRgb(materials[d]->outlineColor)));
      const Lab two = ToLab(Seen(viewer.seen, LinearRgb(materials[e]->outlineColor)));
      EXPECT_GE(DeltaE2000(one, two), kMinimumDifference)
          << "digits " << d << " and " << e << " for " << viewer.name;
    }
  }
}

// gtest does not allow spaces in test names, so "normal vision" becomes "normal_vision".
std::string ViewerTestName(const ::testing::TestParamInfo<Viewer>& viewer) {
  std::string name = viewer.param.name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Viewers, DigitPaletteTest, ::testing::ValuesIn(kViewers), ViewerTestName);

double RelativeLuminance(Color c) {
  const Linear l = LinearRgb(c);
  return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

double ContrastRatio(Color one, Color two) {
  const double a = RelativeLuminance(one);
  const double b = RelativeLuminance(two);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The outline draws the digit's edge: it must stand out from the white face inside it or
// from the tile around it, or the digit's shape blurs.
TEST(DigitPalette, EveryOutlineStandsOutFromTheFaceOrTheTile) {
  const auto materials = MakeDigitMaterials();
  for (int d = 1; d <= 9; ++d) {
    const FontMaterial& m = *materials[d];
    // One of the two contrasts is enough, hence the larger: a pale outline may fade into the white
    // face as long as it is clear against the tile.
    EXPECT_GE(std::max(ContrastRatio(m.outlineColor, m.faceColor),
                       ContrastRatio(m.outlineColor, kActiveTileColor)),
              3.0)
        << "digit " << d;
  }
}

}  // namespace
}  // namespace vantrel
