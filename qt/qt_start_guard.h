#pragma once
// Qt ends the process with abort() when no platform plugin starts: the
// display went away after the probe, or a plugin the probe cannot judge
// (eglfs, linuxfb...) failed. While a QtStartGuard lives, that end becomes
// the viewer's one line (CannotOpenDisplayLine) and status 1, and Qt's
// messages are held back so the line stands alone; Release() passes them on
// as Qt would have printed them.

namespace brindle::qt {

class QtStartGuard {
public:
    QtStartGuard();
    ~QtStartGuard();
    QtStartGuard(const QtStartGuard&) = delete;
    QtStartGuard& operator=(const QtStartGuard&) = delete;

    void Release();

private:
    bool released_ = false;
};

} // namespace brindle::qt
