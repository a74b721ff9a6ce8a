#pragma once

// The in-play pause menu over a dimmed copy of the frame in which it opened:
// back to the game or back to the title. Its stage owns it and sets its own
// pause flag when CheckOpen answers true.
class PauseMenu {
public:
    // After a frame of play: opens on the pause key; true when it opened now.
    bool CheckOpen();
    // One frame of the open menu; true when an item was chosen and it closed.
    bool Run();

    unsigned char open = 0;
    unsigned char quitToTitle = 0;
    int screenGraph = 0;  // the captured frame
    int slide = 0;        // pixels still to slide in
    int cursor = 0;       // kept from one opening to the next
    unsigned char justClosed = 0;
};
