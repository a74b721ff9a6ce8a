#pragma once

// The scene the frame loop holds: the menus, a play scene or a result
// screen. Each step answers a command letter; a blank means stay.

using MenuCommand = char;

class Scene {
public:
    virtual ~Scene() = default;
    virtual MenuCommand Step() = 0;
};
