#include "platform/Headless.h"
#include "shell/WinMain.h"

int main() {
    headless::UseSdlBackend();
    return WinMain();
}
