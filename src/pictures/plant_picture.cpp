// The enlarged view's placement of a plant, at the view's size and grown with a picture's.
#include "pictures/plant_picture.h"

#include "plants/fast_draw.h"
#include "trays/tray_layout.h"

PlantPlacement EnlargedPlacement(int width, int height) {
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
    return DrawPlantFast(target, plant, static_cast<int>(at.rootX), static_cast<int>(at.rootY),
                         static_cast<int>(at.length), at.minLength, kDrawDepth, control, lineWidth);
}
