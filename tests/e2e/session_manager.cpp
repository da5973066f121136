// The smallest X session manager, for the end-to-end test: it listens on a local socket,
// says on its first line of output the SESSION_MANAGER a client needs, takes one client,
// and then does what each line of its input says:
//   save   ask the client to save, as at the end of a session (SaveYourself: local and
//          global data, shutdown, no interaction); prints "saved" when the client is done
//   die    tell the client the session is over; prints "closed" when it has gone
// It ends when its input or the client does.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace {

SmsConn client = nullptr;
bool clientGone = false;

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Only local clients can reach the one socket offered.
Bool anyLocalHost(char*)
{
    return True;
}

Status registerClient(SmsConn conn, SmPointer, char* previousId)
{
    char* id = SmsGenerateClientID(conn);
    const Status replied = SmsRegisterClientReply(conn, id);
    std::free(id);
    std::free(previousId);
    say("registered");
    return replied;
}

void saveYourselfDone(SmsConn, SmPointer, Bool success)
{
    say(success ? "saved" : "save failed");
}

void interactRequest(SmsConn conn, SmPointer, int)
{
    SmsInteract(conn);
}

void interactDone(SmsConn, SmPointer, Bool) {}

void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void saveYourselfPhase2Request(SmsConn conn, SmPointer)
{
    SmsSaveYourselfPhase2(conn);
}

void closeConnection(SmsConn conn, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(conn);
    SmsCleanUp(conn);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    client = nullptr;
    clientGone = true;
    say("closed");
}

void setProperties(SmsConn, SmPointer, int count, SmProp** properties)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn conn, SmPointer)
{
    SmsReturnProperties(conn, 0, nullptr);
}

Status newClient(SmsConn conn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks,
                 char** failureReason)
{
    if (client) {
        *failureReason = strdup("this session manager takes one client");
        return 0;
    }
    client = conn;
    std::memset(callbacks, 0, sizeof *callbacks);
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    return 1;
}

bool doCommand(const std::string& command)
{
    if (!client) {
        std::fprintf(stderr, "session manager: no client for \"%s\"\n", command.c_str());
        return false;
    }
    if (command == "save")
        SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleNone, False);
    else if (command == "die")
        SmsDie(client);
    else
        std::fprintf(stderr, "session manager: unknown command \"%s\"\n", command.c_str());
    return true;
}

} // namespace

int main()
{
    char error[256] = "";
    if (!SmsInitialize("voya-test-session", "1.0", newClient, nullptr, anyLocalHost, sizeof error,
                       error)) {
        std::fprintf(stderr, "session manager: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "session manager: %s\n", error);
        return 1;
    }
    std::string address;
    for (int i = 0; i < count; ++i) {
        IceSetHostBasedAuthProc(listeners[i], anyLocalHost);
        char* id = IceGetListenConnectionString(listeners[i]);
        if (address.empty() && std::strncmp(id, "local/", 6) == 0)
            address = id;
        std::free(id);
    }
    if (address.empty()) {
        std::fprintf(stderr, "session manager: no local socket to listen on\n");
        return 1;
    }
    // Only the local socket is offered.
    std::printf("SESSION_MANAGER=%s\n", address.c_str());
    std::fflush(stdout);

    IceConn connection = nullptr;
    std::string input;
    while (!clientGone) {
        std::vector<pollfd> watched{{STDIN_FILENO, POLLIN, 0}};
        if (connection)
            watched.push_back({IceConnectionNumber(connection), POLLIN, 0});
        else
            for (int i = 0; i < count; ++i)
                watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0)
            return 1;
        if (watched[0].revents) {
            char bytes[256];
            const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
            if (n <= 0)
                return 0;
            input.append(bytes, size_t(n));
            for (std::size_t end; (end = input.find('\n')) != std::string::npos;) {
                doCommand(input.substr(0, end));
                input.erase(0, end + 1);
            }
        }
        for (std::size_t i = 1; i < watched.size(); ++i) {
            if (!watched[i].revents)
                continue;
            if (connection) {
                if (IceProcessMessages(connection, nullptr, nullptr) == IceProcessMessagesIOError)
                    return client ? 1 : 0;
                continue;
            }
            IceAcceptStatus status;
            connection = IceAcceptConnection(listeners[i - 1], &status);
            while (connection && IceConnectionStatus(connection) == IceConnectPending)
                IceProcessMessages(connection, nullptr, nullptr);
            if (connection && IceConnectionStatus(connection) != IceConnectAccepted)
                connection = nullptr;
        }
    }
    return 0;
}
