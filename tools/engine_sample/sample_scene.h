#pragma once

namespace vantrel {

class Scene;

// A small scene that is not the game: a camera over five coloured rounded tiles with
// outlined digit labels that bob on tweens (one also turns), two particle effects and an
// interface title. It exercises every part of the drawing path in a real window.
void BuildSampleScene(Scene& scene);

}  // namespace vantrel
