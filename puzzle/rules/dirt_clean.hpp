#pragma once

// What the cleanliness test of a dirty drawer sees: the share of its main and of its secondary
// dirty surfaces still unpainted (each falling from 1 as the player wipes), and the loose dirt
// objects not yet wiped off.
struct DirtState {
    float MainRatio = 1.0f;
    float SecondRatio = 1.0f;
    int DirtyObjectsLeft = 0;
};

struct DirtThresholds {
    float MainCompleteRatio = 0.45f;
    float SecondCompleteRatio = 0.2f;
};

// Clean once both shares are below their thresholds and no dirt object is left.
bool IsDirtCleared(const DirtState& state, const DirtThresholds& thresholds);
