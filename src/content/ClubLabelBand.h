#pragma once
// The top of the club's screen is the interface's: the level and money counters stand there. The labels
// that follow points of the club (the dolls' gauges, the price tags, the tip box's label) are held
// below that band, so a label over a unit near the top edge never covers a counter.
struct ClubLabelBand {
    // Canvas units from the top of the 1080 x 1920 canvas: the counters' plates and a margin.
    static constexpr float TOP_BAND = 200.0f;
    static constexpr float CANVAS_HEIGHT = 1920.0f;

    // The highest viewport height (0 bottom, 1 top) for the anchor of a label whose top edge stands
    // `above` canvas units over its anchor.
    static constexpr float HighestY(float above) { return 1.0f - (TOP_BAND + above) / CANVAS_HEIGHT; }
};
