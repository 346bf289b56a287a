// Reading and writing the ten tray files.
#include "tray_file.h"

void LoadTrays(PlantTray trays[kTrayCount]) { (void)trays; }

void SaveTrays(PlantTray trays[kTrayCount]) { (void)trays; }
