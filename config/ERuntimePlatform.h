#pragma once
// The platforms the game can run on, as far as building file addresses needs to tell them apart.

enum class ERuntimePlatform {
    WindowsEditor,
    OSXEditor,
    IPhonePlayer,
    Android,
    /// The Linux desktop build this project ships: a player, not an editor.
    LinuxPlayer,
};
