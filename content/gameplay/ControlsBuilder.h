#pragma once

namespace content {

struct GamePlayBuild;

// The on-screen controls of the gameplay interface, under the canvas, wired into PlayUI:
//   DragCamera        the drag-to-look area behind everything
//   PlayerControls    the hero on foot: "Joystick", the action cluster "RightControls"
//                     (AttackButton, ShootingButton, JumpButton, SprintButton, RopeButton with
//                     RopeBar, snowThrowButton, EyeFireButton), the get-on buttons
//                     (GetOnHoverBoardButton, GetInCarButton, GetOnHoverBikeButton),
//                     ConvertToHeroButton, ShopButton, CameraTargetCursor, "leftControls"
//   CarControls       the vehicles: the hold buttons Gas, Reverse, Left, Right (under
//                     "leftControlsCar" for the steering pair), the get-out buttons,
//                     ThrowIceFromHoverBoardButton, FireSnowBeamButton, and the layout
//                     reference groups leftControlsCarRef / RightControlsCarRef
//   MainPanel         the top bar: the objective counter, the countdown, PauseButton, MiniMap
// Button names are what the keyboard and gamepad press (app/KeyBindings.cpp).
void BuildControls(GamePlayBuild& b);

}  // namespace content
