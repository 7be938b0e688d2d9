#pragma once
#include <map>
#include <string>

#include "app/SceneSingleton.h"
#include "services/ZelmorAttr.h"

// Connects to the install-attribution service and keeps its answer, the six campaign values, in the stored
// record that every analytics event carries. Created at start-up; connects then and on every return from
// pause, and asks for the answer until one has been stored. Main thread only.
class ZelmorAttribution : public SceneSingleton<ZelmorAttribution> {
    ENG_COMPONENT(ZelmorAttribution)
public:
    ZelmorAttribution() = default;
    ZelmorAttribution(const ZelmorAttribution& other) : SceneSingleton(other) {}

    // The current record: read from "ZelmorAttr" once (and again after each write or when the preference
    // store was replaced); a default record when none is stored or the stored text is unreadable.
    static ZelmorAttr& CurZelmorAttr();
    // Forgets the kept record, so the next access reads the store again (a test's restart).
    static void ForgetRecord();

    void Connect();
    void RequestAttribute();
    // Hands the id to the service as its customer user id; nothing before the connection.
    void SetCustomUserID(const std::string& id);

    // The service handle was obtained.
    bool instance = false;

    void OnApplicationPause(bool paused) override;

protected:
    void OnInit() override { Connect(); }

private:
    void StoreAnswer(const std::map<std::string, std::string>& answer);
};
