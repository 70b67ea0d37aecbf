# An FTP server for the tests on a free port of the loopback address
# (Debian's python3-pyftpdlib): one user with full rights in a folder.
#   ftpserver.py ROOT USER PASSWORD PORTFILE
# Writes the port it listens on into PORTFILE and serves until it is ended.
# With ZOLM_TEST_NO_MLSD set it does not know MLSD, as some servers do not.
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.servers import FTPServer

root, user, password, portfile = sys.argv[1:5]
logging.basicConfig(level=logging.ERROR)
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
from pyftpdlib.handlers import FTPHandler as Handler

Handler.authorizer = authorizer
if os.environ.get("ZOLM_TEST_NO_MLSD"):
    Handler.proto_cmds = {k: v for k, v in Handler.proto_cmds.items() if k != "MLSD"}
Handler.passive_ports = None
Handler.banner = "zolm test ftp"
Handler.auth_failed_timeout = 0
server = FTPServer(("127.0.0.1", 0), Handler)
with open(portfile + ".tmp", "w") as f:
    f.write(str(server.socket.getsockname()[1]))
os.rename(portfile + ".tmp", portfile)
server.serve_forever()
