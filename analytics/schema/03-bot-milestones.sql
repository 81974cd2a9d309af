-- What the bots of a simulated cohort saw happen that no analytics event says (the first laboratory
-- taken), stamped on the same clock as their events.
CREATE TABLE IF NOT EXISTS missile_base.bot_milestones
(
    installation_id String,
    milestone String,
    time_ms UInt64
)
ENGINE = ReplacingMergeTree()
ORDER BY (installation_id, milestone, time_ms);
