// The program's screen: 800 x 600, the tray's grid over the top 560 rows, the status lines below.
#pragma once

#include "pictures/plant_picture.h"

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

static_assert(kScreenWidth == kEnlargedViewWidth && kScreenHeight == kEnlargedViewHeight,
              "the enlarged plant fills the whole screen");
