#include "platform/Headless.h"
#include "app/WinMain.h"

int main() {
    headless::UseSdlBackend();
    return WinMain();
}
