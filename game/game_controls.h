// The game's script interface: RegisterGameControls registers the engine's
// script functions (GUI, fonts, loaders, atlas descriptions) and then the
// game's own nine globals, in this order:
//
//   addSlideText, createAnimationCtrl, setAnimationCtrlTileset,
//   createEditorToolbarCtrl, createTextAreaCtrl, createSectorCtrl,
//   createAchieveCtrl, createBonusCtrl, createCupCtrl
//
// A create function makes its control in a live window given as the first
// argument and returns the control's handle; without a window it makes
// nothing and returns nil. A typed function acts only on a live handle of
// its own kind. A refused handle is said once per function (the engine's
// handle warning); no call raises a script error.
#pragma once

void RegisterGameControls();
