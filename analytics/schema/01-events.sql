-- Every analytics event as the game posts it (one JSON line each, FORMAT JSONEachRow). A batch that
-- is posted again after a lost answer carries the same event ids: rows with one event_id collapse
-- into one when the parts merge, and queries that must not see a duplicate read with FINAL.
CREATE DATABASE IF NOT EXISTS missile_base;

CREATE TABLE IF NOT EXISTS missile_base.events
(
    event_id String,
    installation_id String,
    sequence UInt64,
    time_ms UInt64,
    event String,
    params String,
    time DateTime MATERIALIZED toDateTime(intDiv(time_ms, 1000)),
    date Date MATERIALIZED toDate(toDateTime(intDiv(time_ms, 1000)))
)
ENGINE = ReplacingMergeTree()
PARTITION BY toYYYYMM(date)
ORDER BY event_id;
