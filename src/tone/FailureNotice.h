// Whether a failure of the sound device is news to the operator: the first is, and after it
// none until the device has played again, however often the tone is started meanwhile.
#pragma once

namespace tone {

class FailureNotice {
public:
    // The device failed to open or to play; true when this failure is to be said.
    bool Failed();
    // The device opened and played a piece.
    void Played();

private:
    bool bSaid = false;
};

} // namespace tone
