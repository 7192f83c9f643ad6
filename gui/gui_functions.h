// The script interface of windows, controls and fonts: the global table
// `align` and the functions window scripts ("FillWindow") and font scripts
// call. Every handle a script passes is checked against the registry of
// live objects; an argument that is not a live object of the expected kind
// makes the call do nothing (a create function then returns nil). No
// function raises a Lua error or logs.
#pragma once

// Runs the `align` chunk and registers the 41 functions as globals of the
// script host's state (nothing without a state).
void RegisterGuiFunctions();
