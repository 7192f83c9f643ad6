// The object factory's table: which class each of the 26 type bits makes.
// Each object class's issue adds its row's maker when the class lands.
#pragma once

#include <cstdint>

class cBaseWidget;
class cObject;

using ObjectMaker = cObject* (*)(cBaseWidget* owner);

// The maker of the class of that type bit; null for a value that is no type
// bit and for a class this build does not have yet.
ObjectMaker FindObjectMaker(uint32_t type);
