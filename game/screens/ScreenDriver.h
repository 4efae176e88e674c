#pragma once
// What the screens ask of the game scene's driver: the phase operations their buttons call. The
// driver sits above the screens module, so the panels reach it through this face.
class ScreenDriver {
public:
    /// The live driver of the game scene, or null while there is none.
    static ScreenDriver* Current();

    /// The start screen's play button.
    virtual void Play() = 0;
    /// The in-level return button: the level counts as failed and is offered again.
    virtual void Abandon() = 0;
    /// The lose screen's button: the same level again.
    virtual void Restart() = 0;
    /// The win screen's button: the next level.
    virtual void Continue() = 0;

protected:
    ScreenDriver() = default;
    ~ScreenDriver() = default;
};
