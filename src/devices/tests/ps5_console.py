#!/usr/bin/python3
# The FTP side of a PS5 running etaHEN, as the PS5 transfer meets it: anyone
# logs in anonymously and may read and write everything under the folder
# given. Prints the port it listens on, then serves until it is ended.
import logging
import sys
import warnings

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

logging.basicConfig(level=logging.ERROR)
warnings.simplefilter("ignore")
authorizer = DummyAuthorizer()
authorizer.add_anonymous(sys.argv[1], perm="elradfmwMT")
handler = FTPHandler
handler.authorizer = authorizer
handler.banner = "etaHEN FTP ready"
server = FTPServer(("127.0.0.1", 0), handler)
print(server.address[1], flush=True)
server.serve_forever()
