#pragma once
// The doll's steering in figures, in one place: the HUD turns a drag into steering values with
// STEERING_FACTOR, the doll (Player, DollPoser) turns them into sideways motion, and the level checker
// (LevelPlayability) and the autoplay bot plan with the speeds below. The README quotes them.
//
// A drag moves her across the track by the share of the screen's width it covers: a drag across the
// whole screen is worth METRES_PER_SCREEN_WIDTH, the width of the track, so half the screen takes her
// from the middle to a rail. Each drag event's sideways speed (SwipeSpeed × v) carries her for
// CARRY_SECONDS, one physics step; the events add up, so the way she goes depends on how far the
// finger went, never on how many events it sent. She follows that line at FOLLOW_RATE, never faster
// than MAX_SIDE_SPEED, so when the finger stops she stops a short lag later.
struct SteeringFigures {
    // v = drag in pixels ÷ screen width × STEERING_FACTOR, so a drag across the screen adds up to 50.
    static constexpr float STEERING_FACTOR = 50.0f;
    static constexpr float DEFAULT_SWIPE_SPEED = 5.0f;  // remote "SwipeSpeed"
    static constexpr float RUN_SPEED = 4.0f;            // remote "MovingSpeed"
    static constexpr float METRES_PER_SCREEN_WIDTH = 5.0f;
    static constexpr float CARRY_SECONDS = METRES_PER_SCREEN_WIDTH / (STEERING_FACTOR * DEFAULT_SWIPE_SPEED);
    // How fast she closes on her line (1/s) and the fastest she goes sideways (m/s).
    static constexpr float FOLLOW_RATE = 25.0f;
    static constexpr float MAX_SIDE_SPEED = 10.0f;
    static constexpr float PHYSICS_STEP = 0.02f;
    // The farthest the hips go sideways in one physics step: well inside a rail's wall.
    static constexpr float FASTEST_SIDE_STEP = MAX_SIDE_SPEED * PHYSICS_STEP;

    // A comfortable steer drags half the screen's width a second: the speed the checker plans with.
    static constexpr float COMFORTABLE_DRAG = 0.5f;  // screen widths a second
    static constexpr float STEER_SPEED = METRES_PER_SCREEN_WIDTH * COMFORTABLE_DRAG;  // m/s sideways

    // Metres she moves for a drag of `pixels` on a screen `width` pixels wide.
    static constexpr float MetresForDrag(float pixels, float width) {
        return pixels / width * METRES_PER_SCREEN_WIDTH;
    }
};
