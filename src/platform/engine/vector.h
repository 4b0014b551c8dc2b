#pragma once

#include <cmath>

namespace vantrel {

// Small value types of the scene: positions, sizes and scales. Three components everywhere
// so that scripts can write (x, y, 0) as the board does; the engine itself draws in 2D.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend bool operator==(Vector2 a, Vector2 b) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator*(float s, Vector3 a) { return a * s; }
  friend bool operator==(Vector3 a, Vector3 b) = default;
  Vector2 xy() const { return {x, y}; }
};

// An axis-aligned rectangle; (x, y) is the lower-left corner in y-up spaces.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  friend bool operator==(const Rect& a, const Rect& b) = default;
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Half-open, so a rectangle of no size contains nothing.
  bool Contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
};

}  // namespace vantrel
