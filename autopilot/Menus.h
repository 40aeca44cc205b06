#pragma once

#include "autopilot/Task.h"

namespace autopilot {

class Pilot;

// The screens around the missions, gone through with taps on their buttons as a player
// taps them: the privacy consent of a fresh start, the menu's hero, mode and mission screens,
// the loading window's tap to start, the results, and the panels that pop up on the way
// (offers are declined, notices closed).

// From the boot screens to the main menu (gives consent when it is asked for).
Task ReachMainMenu(Pilot& p, double seconds = 60.0);

enum class Mode { Career, Tutorial, FreeRoaming };
// From the main menu into the gameplay scene: the hero screen's play, the mode, the mission
// (`mission` 1-30, career only; scrolled into view when needed), play, and the loading
// window's tap to start. False when a screen does not move on in `seconds`.
Task StartFromMenu(Pilot& p, Mode mode, int mission, double seconds = 60.0);

// Taps the loading window's start once it is ready and waits for the gameplay scene or the
// menu to open.
Task PassLoading(Pilot& p, double seconds = 60.0);

// On the results: closes the offers and notices as they come, then leaves by Next (the next
// mission loads) or Home (the main menu). False when no way out appeared in `seconds`.
enum class Leave { Next, Home };
Task LeaveResults(Pilot& p, Leave how, double seconds = 60.0);

// In a mission that goes nowhere: pause, and home to the main menu.
Task QuitToMenu(Pilot& p, double seconds = 30.0);

// Closes whatever notice or offer shows in play (the first mission's help panel, the
// tutorial's and call missions' panels are left to their plans); true when it tapped one.
bool DismissNotices(Pilot& p);

}  // namespace autopilot
