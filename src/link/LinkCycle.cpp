// The link cycle: supervision, receive, telemetry kind rules and command sending.
#include "link/LinkCycle.h"

#include "catalogue/DateTime.h"
#include "catalogue/DetectorCatalogue.h"

#include <exception>

namespace detlink {
namespace {

// One frame of each kind 2 to 7 sums to 27: more than this closes a full telemetry cycle.
constexpr int kFullCycleSum = 26;

} // namespace

LinkCycle::LinkCycle(const Clock& clock, TrafficLog& log, LinkObserver& observer, SerialGate& gate,
                     PortEnumerator enumerate, RecordingEvents& events, AdapterNamer nameAdapters)
    : Gate(gate)
    , clock(clock)
    , log(log)
    , observer(observer)
    , enumerate(std::move(enumerate))
    , events(events)
    , nameAdapters(std::move(nameAdapters)) {
    // Supervision counts from construction, so with no frame the first reopen comes 1.2 s after
    // the link is made.
    RenewPacketTime();
}

void LinkCycle::RenewPacketTime() {
    PacketTime = clock.SteadyNow();
}

// Send runs only in a cycle that applied at least one good frame, so commands go out only just
// after the detector has spoken. An exception without a what() text is reported as an empty
// string.
void LinkCycle::TimerTimer() {
    try {
        if (Recv()) {
            Send();
        }
    } catch (const std::exception& error) {
        observer.ReportError(error.what());
    } catch (...) {
        observer.ReportError(std::string());
    }
}

void LinkCycle::LogSupervision(const char* event, double limit) {
    if (!log.bLogEnabled()) {
        return;
    }
    log.WriteLogLine(event);
    // The wall time of the last packet is worked out here, not read at every frame: reading
    // the local time costs more than the rest of a frame's bookkeeping.
    const double now = clock.Now();
    // PacketTime is a steady time, so the log shows the wall time it stands for as now minus the
    // period.
    log.WriteLogLine("Now()=" + catalogue::FormatMinSecMs(now) +
                     " PacketTime=" + catalogue::FormatMinSecMs(now - dblPeriod) +
                     " period=" + catalogue::FormatMinSecMs(dblPeriod) +
                     " const=" + catalogue::FormatMinSecMs(limit));
}

double LinkCycle::NextDeadline() const {
    switch (eDeviceState) {
    case EDevNone:
        return PacketTime + kReopenLimit;
    case EDevPause:
        return PacketTime + kLostLimit;
    case EDevWork:
    case EDevDetect:
    case EDevRefresh:
        break;
    }
    // The pause limit comes before the hung limit of a detecting link.
    return PacketTime + kPauseLimit;
}

bool LinkCycle::Recv() {
    // Cleared first, so a cycle ended by supervision reports 0 bytes read.
    Scanner.iLastReadCount = 0;
    dblPeriod = clock.SteadyNow() - PacketTime;
    if (dblPeriod > kHungLimit && eDeviceState == EDevDetect) {
        LogSupervision("Hung!!! void TfmMain::Recv()|if(dblPeriod>1./24/60/60*12 && eDeviceState "
                       "== EDevDetect)",
                       kHungLimit);
        eDeviceState = EDevNone;
        RenewPacketTime();
        ResetStatus();
        return false;
    }
    // Pausing renews PacketTime, so a link is lost after 2.5 s of silence plus 3.5 s more in
    // Pause, which is 6 s without a good frame.
    if (dblPeriod > kLostLimit && eDeviceState == EDevPause) {
        LogSupervision("Lost!!! void TfmMain::Recv()|if(dblPeriod>1./24/60/60*3.5 && eDeviceState "
                       ">= EDevPause)",
                       kLostLimit);
        eDeviceState = EDevNone;
        RenewPacketTime();
        ResetStatus();
        events.Raise(RecordingEvent::Disconnection);
        return false;
    }
    if (dblPeriod > kPauseLimit && eDeviceState >= EDevWork && eDeviceState <= EDevRefresh) {
        LogSupervision("Pause!!! void TfmMain::Recv()|if(dblPeriod>1./24/60/60*2.5 && eDeviceState "
                       ">= EDevWork && "
                       "eDeviceState < EDevPause)",
                       kPauseLimit);
        eDeviceState = EDevPause;
        // The state before the pause is kept in PrevStatus, so the next state word sees a change
        // away from the pause state.
        PrevStatus.w2.state = Status.w2.state;
        Status.w2.state = catalogue::StatePause;
        observer.ShowPauseState();
        RenewPacketTime();
        events.Raise(RecordingEvent::Pause);
        return false;
    }
    // While no detector is known, the port list is rebuilt and the port reopened every 1.2 s until
    // frames arrive.
    if (dblPeriod > kReopenLimit && eDeviceState == EDevNone) {
        RenewPacketTime();
        cbComPortChange();
        return false;
    }
    return Scanner.ReadAndScan(Gate, *this);
}

void LinkCycle::OnGoodFrame(TelemetryWord word) {
    RenewPacketTime();
    // Any good frame ends a pause. When SaveChecked, bAlarmResync makes the next state word raise
    // a Calibration event.
    if (eDeviceState == EDevPause) {
        if (events.SaveChecked()) {
            events.bAlarmResync = true;
        }
        eDeviceState = EDevWork;
    }
    ApplyTelemetry(word);
    // Run after the Confirm calls of this word, so the flag reflects the slots they settled.
    Cmd.RecomputeMoreToSend();
}

void LinkCycle::ApplyTelemetry(TelemetryWord word) {
    const int kind = KindOf(word);
    // Past a full cycle the sum only has to stay past it: a line that never sends kind 7
    // must not overflow it.
    if (kind >= 2 && iKindSum <= kFullCycleSum) {
        iKindSum += kind;
    }
    switch (kind) {
    case 0:
        Status.Store(word);
        observer.ShowPosition();
        Cmd.Confirm(3, Status);
        break;
    case 1:
        PrevStatus.w1 = Status.w1;
        Status.Store(word);
        observer.OnSignalWord();
        // A signal word puts Detect, Refresh or Pause back to Work, but it never identifies a
        // detector from None.
        if (eDeviceState > EDevNone) {
            eDeviceState = EDevWork;
        }
        break;
    case 2: {
        PrevStatus.w2 = Status.w2;
        Status.Store(word);
        const int before = PrevStatus.w2.state;
        const int now = Status.w2.state;
        const bool toCalibration = now != before && now == catalogue::StateCalibration;
        if (toCalibration && !observer.IsCalibrationPageActive()) {
            observer.ShowCalibrationPage();
        }
        observer.OnStateWord();
        // A pending resync raises Calibration even when the state did not change, and it is
        // consumed here, so it raises only once.
        if (toCalibration || events.bAlarmResync) {
            events.bAlarmResync = false;
            events.Raise(RecordingEvent::Calibration);
        } else if (now != before && now == catalogue::StateSettingsChange) {
            events.Raise(RecordingEvent::SettingsChange);
        }
        Cmd.Confirm(0, Status);
        break;
    }
    case 3:
        Status.Store(word);
        observer.PlaceSetupMarkers();
        Cmd.Confirm(0, Status);
        Cmd.Confirm(1, Status);
        break;
    case 4:
        Status.Store(word);
        observer.ShowSetup();
        Cmd.Confirm(1, Status);
        Cmd.Confirm(2, Status);
        break;
    case 5:
        Status.Store(word);
        observer.ShowSpeed();
        observer.ShowSignalLevel();
        Cmd.Confirm(2, Status);
        break;
    case 6:
        Status.Store(word);
        observer.ShowIdentity();
        Cmd.Confirm(0, Status);
        Cmd.Confirm(1, Status);
        break;
    default:
        Status.Store(word);
        // The sum survives a lost link, so kinds counted before the loss can complete it; a
        // detector is known only once every word has come again since.
        if (iKindSum > kFullCycleSum && Status.Reported(kSettingsWords)) {
            if (eDeviceState == EDevNone) {
                eDeviceState = EDevDetect;
                bCycledSinceIdentified = false;
                events.bAlarmResync = true;
                observer.IdentifyDetector();
                observer.StoreComPort(iComPort);
            } else {
                // A known detector completing another full cycle goes to Refresh. Its awaited
                // slots are re-armed and KnownInFull becomes true.
                eDeviceState = EDevRefresh;
                bCycledSinceIdentified = true;
                Cmd.RearmAwaiting();
            }
        }
        // Reset at every kind 7 word, whether or not the cycle was full, so the next cycle counts
        // from zero.
        iKindSum = 0;
        observer.ShowSupply();
        break;
    }
}

bool LinkCycle::Arm(const CommandBatch& batch) {
    if (!Identified()) {
        return false;
    }
    Cmd.Arm(batch);
    return true;
}

void LinkCycle::Send() {
    // Slots kept over a lost link wait for the detector to be known again: what answers on the
    // line may be another detector, or this one not yet heard in full.
    if (!Cmd.bMoreToSend || !Identified()) {
        return;
    }
    int slot = 0;
    // The lowest slot with bSend goes first, one slot per cycle.
    while (slot < 4 && !Cmd.Cmd[static_cast<std::size_t>(slot)].bSend) {
        ++slot;
    }
    if (slot == 4) {
        // Flag out of step with the slots: nothing to send, so the countdown stays.
        Cmd.RecomputeMoreToSend();
        return;
    }
    iSentBytes = 0;
    // One countdown is shared by all the slots. When it reaches 0 the slot just sent stops
    // sending, and the countdown restarts for the next slot.
    --Cmd.iSendRepeat;
    // A detector with cs 1 takes three bytes. Otherwise the two bytes are sent twice, so bytes A B
    // go out as A B A B.
    const int length = Status.w6.cs == 1 ? 3 : 2;
    PendingCommand& command = Cmd.Cmd[static_cast<std::size_t>(slot)];
    int count = 0;
    for (int i = 0; i < length; ++i) {
        SendBuf[static_cast<std::size_t>(count++)] = command.Bytes[static_cast<std::size_t>(i)];
    }
    if (length == 2) {
        SendBuf[2] = command.Bytes[0];
        SendBuf[3] = command.Bytes[1];
        count = 4;
    }
    command.bSend = Cmd.iSendRepeat > 0;
    if (Cmd.iSendRepeat <= 0) {
        Cmd.iSendRepeat = kSendRepeatStart;
    }
    // The count actually written is kept for the log; a short write is not resent.
    iSentBytes = Gate.Write(SendBuf.data(), count);
    if (log.bLogEnabled()) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string line = "Out:[";
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                line += ' ';
            }
            line += kDigits[SendBuf[static_cast<std::size_t>(i)] >> 4];
            line += kDigits[SendBuf[static_cast<std::size_t>(i)] & 15];
        }
        line += "] send:" + std::to_string(iSentBytes) + " bytes " + Cmd.SlotLogText(slot);
        log.WriteLogLine(line);
    }
    Cmd.RecomputeMoreToSend();
}

void LinkCycle::RefreshPortList() {
    observer.ShowPortNote(PortNote::SelectPort);
    Gate.Close();
    // The gate is closed first so the selected port can be reopened afterwards. A missing
    // enumerator or namer gives an empty list or empty devices.
    EnumeratePorts(enumerate ? enumerate() : std::vector<std::string>(), PortTable);
    NamePorts(nameAdapters ? nameAdapters() : PortDevices(), PortTable);
    PortListView& list = observer.PortList();
    MergePortList(PortTable, iComPort, list);
    const int selected = list.Selected();
    // The port is read back from the list after the merge. With nothing selected it becomes 0, and
    // 0 is what Open is given.
    iComPort = selected >= 0 ? ParsePortNumber(list.Text(selected)) : 0;
    bComPortOpen = Gate.Open(iComPort, kLinkBaudRate);
    if (!bComPortOpen) {
        observer.ShowPortNote(PortNote::CannotOpen);
    }
}

void LinkCycle::cbComPortChange() {
    eDeviceState = EDevNone;
    ResetStatus();
    PortListView& list = observer.PortList();
    const int selected = list.Selected();
    // The person's new choice is read before RefreshPortList, so the merge receives it as
    // iComPort.
    iComPort = selected >= 0 ? ParsePortNumber(list.Text(selected)) : 0;
    RefreshPortList();
}

void LinkCycle::ResetStatus() {
    // Clears reported too, so a detector is identified again only after every settings word has
    // come once more.
    Status = DetectorStatus{};
    PrevStatus = DetectorStatus{};
    Status.w0.number = catalogue::kNoPosition;
    Status.w0.symbol = catalogue::kNoPositionSymbol;
    PrevStatus.w0 = Status.w0;
    Status.w2.state = catalogue::StateDisconnection;
    // Both records hold the disconnection state, so the first state word after a reset is compared
    // against it.
    PrevStatus.w2.state = catalogue::StateDisconnection;
    // Only slot 0 is cleared here; the other slots are kept until the detector is identified
    // again.
    Cmd.Cmd[0].bSend = false;
    Cmd.Cmd[0].bAwait = false;
    Cmd.bMoreToSend = false;
    observer.ResetStatus();
}

} // namespace detlink
