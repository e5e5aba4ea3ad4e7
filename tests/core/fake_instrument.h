// A stand-in instrument bound in place of the library: its acquisition leaves
// the buffer as the test filled it (RawFrames) and reports the status the test
// chooses, so the engine's rules can be checked frame by frame.
#pragma once
#include <cstdint>

#include "instrument/TorvaneLibrary.h"

struct TFakeInstrument {
    int32_t FrameStatus = 0;    // status of the next acquisitions
    int32_t TimeStatus = 0;     // status of SetIntegrationTime
    int32_t OpenStatus = 0;
    int32_t Serial = 12694;
    int Acquisitions = 0;       // calls of MakeAcquisition
    double LastTime = -1;       // last time accepted
    bool Led = false;           // last lamp state set
    void (*OnAcquire)(uint16_t* buffer) = nullptr;  // lets a test change the frame per call

    static TFakeInstrument& Get()
    {
        static TFakeInstrument f;
        return f;
    }

    // Fresh state, bound as the library.
    static TFakeInstrument& Bind()
    {
        Get() = TFakeInstrument{};
        TTorvaneLibrary lib;
        lib.InitBoard = [](int32_t* s) { return *s = Get().OpenStatus; };
        lib.GetSerialNumber = [](int32_t* s, int32_t* serial) {
            *serial = Get().Serial;
            return *s = 0;
        };
        lib.SetIntegrationTime = [](int32_t* s, double ms) {
            if (Get().TimeStatus == 0)
                Get().LastTime = ms;
            return *s = Get().TimeStatus;
        };
        lib.MakeAcquisition = [](int32_t* s, uint16_t* buffer) {
            ++Get().Acquisitions;
            if (Get().OnAcquire)
                Get().OnAcquire(buffer);
            return *s = Get().FrameStatus;
        };
        lib.SetTriggerMode = [](int32_t* s, int32_t) { return *s = 0; };
        lib.SetLEDState = [](int32_t* s, uint8_t on) {
            Get().Led = on != 0;
            return *s = 0;
        };
        lib.CloseBoard = [](int32_t* s) { return *s = 0; };
        BindTorvaneFunctions(lib);
        return Get();
    }
};
