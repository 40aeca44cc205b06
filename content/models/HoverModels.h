#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The hero's hover vehicles, facing +z, pivot at the middle of the body (the hover kit
// holds it above the ground: about 0.6 m for the board, 0.7 m for the bike, 0.8 m for the
// car; the markers below assume those heights). Each has a BoxCollider over its body and a
// "hovericon" (a glowing diamond that turns and bobs, an engine::Spinner) shown over it
// while it is parked. No body or hover kit: the scene adds HoverVehicle and Rigidbody.
//
// "HoverBoard":
//   HoverBody                            the deck, which leans; its children:
//     PlayerStandingPositionOnHoverBoard on the deck, facing +z
//     Trails                             two light trails behind (TrailLeft, TrailRight:
//                                        LineRenderer + engine::TrailLine)
//   PlayerExitPosition                   on the ground to the left
//   Effect                               the ice throw from the board (an IceBurst at chest
//                                        height), inactive
//   hovericon
// "HoverBike":
//   PlayerSittingPositionOnHoverBike     on the seat, facing +z
//   PlayerGetOnBikePosition              on the ground at the left, where the rider mounts
//   PlayerExitPosition                   on the ground further left
//   snowBeam                             a frost cone ahead of the bike (SnowBeam), inactive
//   hovericon
// "HoverCar": tagged "HoverCar" (the rams of CarIce look for it), with an engine::Animator
//   (the HoverCarAnimator; its bool "Driving" opens the gull-wing door through an
//   engine::DoorSwing):
//   PlayerGetInCarPosition               on the ground by the driver's door (left)
//   PlayerDrivingPositionOnCar           the driver's seat, facing +z
//   Door                                 the driver's door, hinged along the roof
//   snowBeam                             a frost cone ahead of the car, inactive
//   carDoorIndicator                     a glowing ring on the ground by the door
//   hovericon
// Every vehicle also has "Body" (the painted shell) and glowing parts ("Underglow",
// thrusters with "JetFlames" particles).
void FillHoverBoard(engine::GameObject& root);
void FillHoverBike(engine::GameObject& root);
void FillHoverCar(engine::GameObject& root);

}  // namespace content
