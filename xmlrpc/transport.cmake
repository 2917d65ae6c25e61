# Sources and tests of the transport side; add with target_sources(xmlrpc PRIVATE ...).
