// Winsock needs its start-up before a process's first socket; every
// Windows body that makes sockets calls this first (the first call starts
// it, later ones cost a load).
#pragma once

namespace quarn::net {

bool start_winsock();

} // namespace quarn::net
