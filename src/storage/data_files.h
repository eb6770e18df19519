// The data files in the data folder, for code that names, reads and rewrites
// them alike: names matched without regard to case (data_file_names.h), text
// read the way the PC program read it (data_file_reading.h), and rewrites
// that replace a file only once the new one is whole on disk
// (atomic_file_writer.h). Every call on the disk goes through the machine's
// DataFolder.
#pragma once
#include "storage/atomic_file_writer.h"
#include "storage/data_file_names.h"
#include "storage/data_file_reading.h"
