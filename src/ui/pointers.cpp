#include "ui/pointers.h"

#include "ui/input.h"

namespace tw {

void PointersToBoat(Game& g) {
  const BoatState& b = g.state.boat;
  const ScreenState& sc = g.state.screen;
  Point p{(b.column - sc.viewColumn + 7) * 16 + 8, (b.row - sc.viewRow) * 16 + 8};
  g.angler(Angler::Main).cursor = p;
  g.angler(Angler::Partner).cursor = p;
}

void DrawMark(Game& g, Angler who) {
  if (who == Angler::Main)
    DrawMainMark(g);
  else
    DrawPartnerMark(g);
}

void HideMark(Game& g, Angler who) {
  if (who == Angler::Main)
    HideMainMark(g);
  else
    HidePartnerMark(g);
}

void DrawKeyboardMarks(Game& g) {
  if (g.state.setup.mainUsesKeyboard) DrawMainMark(g);
  if (g.state.setup.partnerUsesKeyboard) DrawPartnerMark(g);
}

void HideKeyboardMarks(Game& g) {
  if (g.state.setup.mainUsesKeyboard) HideMainMark(g);
  if (g.state.setup.partnerUsesKeyboard) HidePartnerMark(g);
}

void HideAllPointers(Game& g) { TakeOffAllPointers(g); }

void DrawAllPointers(Game& g) {
  DrawKeyboardMarks(g);
  if (g.state.setup.partnerUsesJoystick && !g.state.screen.joystick.crosshairDrawn)
    DrawCrosshair(g);
  if (g.state.setup.mainUsesMouse && !g.state.screen.mouse.spriteDrawn) {
    const MouseState& m = g.state.screen.mouse;
    DrawSprite(g, m.sprite.x, m.sprite.y, m.shape);
  }
}

}  // namespace tw
