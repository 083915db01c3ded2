#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace bramble {

/// Reports the mean frame rate of every two minutes of real time.
class FpsRecorder : public Component {
public:
    float updateInterval = 120;
    /// Of the last window that closed.
    float fps = 0;

protected:
    void Start() override { SetNextTime(); }
    void FrameStep() override;
    virtual void ReportFps();

private:
    void SetNextTime();

    int frames = 0;
    double nextTime = 0;
};

/// Draws the rate instead of reporting it.
class FPSDisplay : public FpsRecorder {
protected:
    void WhenCreated() override;
    void ReportFps() override {}
};

}  // namespace bramble
