// Report generators.
