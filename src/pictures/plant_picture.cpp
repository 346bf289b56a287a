// The enlarged view's placement of a plant, at the view's size and grown with a picture's.
#include "pictures/plant_picture.h"

#include <cmath>

#include "plants/fast_draw.h"
#include "trays/tray_layout.h"

PlantPlacement EnlargedPlacement(int width, int height) {
    // Only the width sets the scale: a picture 1600 wide gets a trunk of 120 and a thinnest branch
    // of 3, whatever its height.
    const double scale = static_cast<double>(width) / kEnlargedViewWidth;
    return {static_cast<float>(width * kResetRootXFraction),
            static_cast<float>(height * kResetRootYFraction),
            static_cast<float>(kResetLength * scale),
            static_cast<float>(kEnlargedMinLength * scale)};
}

PlantPlacement ScaledPlacement(const PlantPlacement& shown, int width) {
    const double scale = static_cast<double>(width) / kEnlargedViewWidth;
    return {static_cast<float>(shown.rootX * scale), static_cast<float>(shown.rootY * scale),
            static_cast<float>(shown.length * scale), static_cast<float>(shown.minLength * scale)};
}

bool DrawPlacedPlant(const DrawTarget& target, const Plant& plant, const PlantPlacement& at,
                     DrawControl* control, int lineWidth) {
    // The casts cut toward zero, so a root at -0.5 lands on pixel 0; minLength alone keeps its
    // fraction.
    return DrawPlantFast(target, plant, static_cast<int>(at.rootX), static_cast<int>(at.rootY),
                         static_cast<int>(at.length), at.minLength, kDrawDepth, control, lineWidth);
}

WheelZoom StartWheel(const PlantPlacement& start) {
    return {start, 0, start.rootX, start.rootY};
}

static long double WheelTrunk(const WheelZoom& wheel, int notches) {
    return wheel.start.length * std::pow(kWheelFactor, static_cast<long double>(notches));
}

// The count returned carries the sign of notches: asked for -3 when already seven notches out, it
// takes one and returns -1.
int TurnWheel(WheelZoom* wheel, int notches, int x, int y) {
    const int step = notches > 0 ? 1 : -1;
    int taken = 0;
    for (; taken != notches; taken += step) {
        const int next = wheel->notches + step;
        if (next < -kWheelNotchesOut || WheelTrunk(*wheel, next) > kDeepestWheelTrunk) break;
        // The ratio of the two trunks, each a power of the factor; the root moves away from or
        // towards the pointer by it.
        const long double ratio = WheelTrunk(*wheel, next) / WheelTrunk(*wheel, wheel->notches);
        // This keeps the plant's point under the pointer in place: with x at 400 and the root at
        // 300, one notch up puts the root at 275.
        long double rootX = x + (wheel->rootX - x) * ratio;
        long double rootY = y + (wheel->rootY - y) * ratio;
        // The pointer may have moved between notches, which would leave the root away from its
        // start, so reaching zero restores it outright.
        if (next == 0) {
            rootX = wheel->start.rootX;
            rootY = wheel->start.rootY;
        }
        // Tested before anything is stored, so a refused notch leaves the wheel whole at the last
        // one taken.
        if (std::fabs(rootX) > kFarthestWheelRoot || std::fabs(rootY) > kFarthestWheelRoot) break;
        wheel->notches = next;
        wheel->rootX = rootX;
        wheel->rootY = rootY;
    }
    return taken;
}

PlantPlacement WheelPlacement(const WheelZoom& wheel) {
    if (wheel.notches == 0) return wheel.start;
    // minLength stays the start's while the trunk grows, so zooming in brings out finer branches.
    return {static_cast<float>(wheel.rootX), static_cast<float>(wheel.rootY),
            static_cast<float>(WheelTrunk(wheel, wheel.notches)), wheel.start.minLength};
}
