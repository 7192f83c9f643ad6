// The script interface of windows, controls and fonts: the global table
// `align` and the functions window scripts ("FillWindow") and font scripts
// call. Every handle a script passes is checked against the registry of
// live objects; an argument that is not a live object of the expected kind
// makes the call do nothing (a create function then returns nil). No
// function raises a Lua error or logs.
#pragma once

#include "engine/math/string.h"

// Runs the `align` chunk and registers the 41 functions as globals of the
// script host's state (nothing without a state).
void RegisterGuiFunctions();

// What two of these functions ask of the engine above the GUI: the window
// title ("setWindowTitle") and the switch to another locale
// ("changeLocale"). The engine core installs its host for its lifetime; with
// none installed both functions do nothing.
class cGuiScriptHost {
 public:
  virtual ~cGuiScriptHost() = default;
  virtual void SetWindowTitle(const zel::cString& text) = 0;
  virtual void ChangeLocale(const zel::cString& code) = 0;
};

// Makes host the installed one (null uninstalls).
void SetGuiScriptHost(cGuiScriptHost* host);
cGuiScriptHost* GetGuiScriptHost();
