// Alignment by ear: while the detector calibrates on the Calibration page, a tone whose pitch
// follows the signal against the page's maximum, so that the installer turning a unit far from
// the laptop hears the peak. Nothing here waits for the sound device: the player has a thread
// of its own, and a device that fails costs the tone and one line in the notice.
#include "console/Main.h"

#include "catalogue/DetectorCatalogue.h"
#include "console/CalibrationPage.h"
#include "console/PageControl.h"
#include "tone/TonePlayer.h"

#include <QCheckBox>
#include <QMetaObject>

namespace console {

void TfmMain::BuildTone() {
    tsTuneUp->chbTone->setChecked(settingsFile.ReadToneOn());
    connect(tsTuneUp->chbTone, &QCheckBox::clicked, this, [this] { chbToneClick(); });
}

void TfmMain::chbToneClick() {
    const bool on = tsTuneUp->chbTone->isChecked();
    if (const files::WriteOutcome outcome = settingsFile.WriteToneOn(on); !outcome)
        ShowNotice(QString::fromStdString(outcome.sError));
    if (on)
        FollowTone();
    else
        SilenceTone();
}

// Every signal word of a calibration on the page, not the paced repaint, so that the ear hears
// a change within the word's own time.
void TfmMain::FollowTone() {
    if (!tsTuneUp->chbTone->isChecked() || ActivePage() != Page::TuneUp || !Connected() ||
        Status().w2.state != catalogue::StateCalibration || dblTuneUpSignal < 0)
        return;
    if (!tonePlayer) {
        tonePlayer = std::make_unique<tone::TonePlayer>(
            makeToneDevice(),
            [this](const std::string& problem) {
                // From the sound thread: the notice is the window's.
                QMetaObject::invokeMethod(
                    this, [this, problem] { ShowNotice(QString::fromStdString(problem)); },
                    Qt::QueuedConnection);
            },
            clock);
        tonePlayer->SetVolume(settingsFile.ReadToneVolume());
    }
    tonePlayer->Follow(dblTuneUpSignal, dblTuneUpMax);
}

void TfmMain::SilenceTone() {
    if (tonePlayer)
        tonePlayer->Silence();
}

} // namespace console
