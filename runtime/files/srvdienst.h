/*
** The file requests of the database server, served on this machine's
** Zolmtree engine (the session side of zolm-server).
**
** Each session of the server is a process of its own that runs this service:
** a file request of its client becomes one call of the engine entry on the
** same file number, with the client's switches (the flags text) in force for
** that call. So a session behaves on the files as one program of the system
** does, and several sessions and local programs share them through the
** engine's locks.
**
** Guarantees:
**   - File names from the client are confined to the server's data folder
**     (the current folder of the process): a drive is dropped, "\" is a
**     separator, "." and ".." parts and leading separators are refused.
**   - The engine never waits for a record lock here: a record held by
**     another program answers 1299/1299 with the holder's identity in the
**     record (when its client waits for locks), or the engine's 1901.
**   - Every answer fits the buffers that came with the request (the
**     transport cuts it, platform/rpc.h).
**   - The output of a search goes to the client's file through callback 1,
**     under the name the client gave; NUL bytes in it become blanks.
** Not guaranteed:
**   - A search over records that another program holds locked waits in the
**     session until the lock goes away (the engine's own wait; the client
**     cannot cancel it).
*/
#pragma once

#include <string>

#include "platform/rpc.h"

namespace zfile {

/* Faults that the test server injects, named by its switches. */
struct ServerFaults {
  int fake_locks = 0;        /* the first reads of a session answer 1299/1299 */
  std::string fake_holder;   /* ... naming this holder */
  char fail_op = 0;          /* requests with this letter answer the pair below */
  int fail1 = 0, fail2 = 0;
};

/* The service that rpc::serve runs in every session process. */
rpc::Service file_service(const ServerFaults& faults);

/* The dBASE field table of file n as its client described it at open, put
** into the program's tables (dbname, dbtyp, dblaenge, dbnks, dbanz): the
** server program's __db. 1 when the file has one. */
int server_db(int n);

}  // namespace zfile
