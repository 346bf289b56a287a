// The last whole picture of each tray, kept so that showing the tray again needs no drawing.
#pragma once

#include <memory>
#include <vector>

#include "plants/plant.h"
#include "trays/tray_file.h"

struct App;
struct BITMAP;

struct BitmapFree {
    void operator()(BITMAP* bitmap) const;
};

// A picture of a tray as trayImage held it once its drawing was whole, with the plants it
// shows. The plants are its key: the picture is shown only while the tray holds exactly
// them, so no change to a tray, whatever made it, can bring back a stale picture.
struct KeptTrayPicture {
    std::unique_ptr<BITMAP, BitmapFree> picture;
    std::vector<Plant> plants;
};

// What trayImage shows, or will show once the drawings growing in it are whole: the plants
// of tray `tray` (none when -1, such as a tray drawn in place for want of memory).
struct TrayImageContent {
    int tray = -1;
    std::vector<Plant> plants;
    // Set once the picture is among the kept ones, so it is copied once.
    bool kept = false;
};

struct KeptTrayPictures {
    KeptTrayPicture trays[kTrayCount];
    TrayImageContent shown;
};

// Puts the kept picture of tray currentTray into trayImage when it shows the tray's plants
// as they are now; false, leaving trayImage alone, when there is none.
bool ShowKeptTrayPicture(App& app);

// trayImage is now being drawn afresh with the plants of tray currentTray as they are now.
void BeginTrayImage(App& app);
// trayImage's drawing of the tray went elsewhere or was given up: there is nothing to keep.
void ForgetTrayImage(App& app);
// Cell `cell` of trayImage is being drawn again with plant.
void ChangeTrayImageCell(App& app, int cell, const Plant& plant);
// Keeps trayImage as its tray's picture once no drawing grows in it any longer.
void KeepWholeTrayImage(App& app);
