// The red and blue frames that mark the two parent cells over the tray.
#pragma once

#include "shell/app.h"

// Makes the colour of one frame of parent 1 or 2; called once per frame, just before it
// is drawn, so a colour with a random part changes from frame to frame.
using FrameColour = int (*)(int parent);

// Draws parent 1's inner and outer frame, then parent 2's, so parent 2 lies on top where
// they meet. The outer ring lies just outside the cell and is clipped at the bitmap's edges.
void DrawParentFrames(BITMAP* bitmap, Cell parent1, Cell parent2, FrameColour colour);

// Steady red for parent 1 and blue for parent 2.
int SteadyParentColour(int parent);

// Parent 1 in red, parent 2 in blue, each with a green part drawn afresh from 0 to 127.
int FlickeringParentColour(int parent);

// Parent 1 in red with a green part from the clock, changing every few milliseconds, and
// parent 2 steady: the mutation prompts' frames, which take nothing from the random stream.
int MutationParentColour(int parent);
